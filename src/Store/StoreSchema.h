#pragma once

#include "Store/DatabaseMigrator.h"

// The store file's schema, built only by its ordered migrations.
namespace halvoro::StoreSchema {

inline constexpr const char* kInitialSchema = "v1_initial_schema";
inline constexpr const char* kDictionaryPhraseUnique = "v2_dictionary_phrase_unique";
inline constexpr const char* kDictationMetrics = "v3_dictation_metrics";
inline constexpr const char* kDictationLogIndexes = "v4_dictation_log_indexes";

// Registers the migrations in their order.
void registerMigrations(DatabaseMigrator& migrator);

}  // namespace halvoro::StoreSchema
