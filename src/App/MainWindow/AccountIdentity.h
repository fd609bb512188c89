#pragma once

#include <QString>
#include <optional>

namespace halvoro {

// Who the sidebar's account row and the Account pane show, derived from the signed-in
// address: the first non-empty piece between at signs is the name, and its first two
// user-perceived characters, upper-cased, are the initials.
struct AccountIdentity {
    QString initials;                    // "?" without a usable address
    std::optional<QString> displayName;  // nothing: show the localized "Account"

    static AccountIdentity from(const std::optional<QString>& email);

    bool operator==(const AccountIdentity&) const = default;
};

}  // namespace halvoro
