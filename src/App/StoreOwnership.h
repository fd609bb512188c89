#pragma once

#include <QString>

#include "Store/DatabaseCall.h"

namespace halvoro {

class LocalStore;

// Which account the local store's data belongs to. The dictation log, corrections and
// dictionary are not kept per account, so a store that another account filled is wiped
// before the next one reads it. The owner is kept as a hash of the case-folded e-mail
// address, inside the store itself, so it goes with the data.
namespace StoreOwnership {

enum class Claim {
    adopted,  // no owner was recorded; the account now owns the data
    owned,    // the account owned the data already
    wiped,    // another account owned it: everything was deleted first
};

// The owner key of `email`: SHA-256 of the trimmed, case-folded address, in hex.
QString ownerKey(const QString& email);

// Makes `ownerKey` the store's owner in one write: a different recorded owner's
// corrections, dictation log and dictionary are deleted in the same transaction, so no
// read queued after the claim sees them.
DatabaseCall<Claim> claim(const LocalStore& store, const QString& ownerKey);

}  // namespace StoreOwnership

}  // namespace halvoro
