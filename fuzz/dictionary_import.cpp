// A dictionary file's bytes through the importer's decoding and line parsing. Every entry
// read must survive an export and a second import unchanged.

#include "FuzzInput.h"
#include "Store/DictionaryExporter.h"

using namespace halvoro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<QString> text = DictionaryExporter::decode(fuzz::bytes(data, size));
    if (!text) {
        return 0;
    }
    const auto pairs = DictionaryExporter::parse(*text);
    std::vector<DictionaryEntry> entries;
    for (const auto& [phrase, canonical] : pairs) {
        fuzz::require(!phrase.isEmpty(), "an imported phrase is never empty");
        entries.push_back(DictionaryEntry{.phrase = phrase, .canonical = canonical});
    }
    fuzz::require(DictionaryExporter::parse(DictionaryExporter::exportText(entries)) == pairs,
                  "exported entries import back unchanged");
    return 0;
}
