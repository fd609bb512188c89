#pragma once

#include <QString>
#include <functional>

namespace halvoro {

// A fresh random UUID in its canonical upper-case form, e.g.
// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
QString makeUuidString();

// Injected where a model mints identifiers, so tests can supply fixed ones.
using IdentifierFactory = std::function<QString()>;

}  // namespace halvoro
