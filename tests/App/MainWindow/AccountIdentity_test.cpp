/*
 * Checks AccountIdentity::from against a table of addresses. No address, an empty one, or "@@"
 * gives the initials "?" and no display name. Otherwise the display name is the text before the
 * domain, with a leading "@" dropped, and the initials are its first one or two user-visible
 * characters in upper case.
 */
#include <gtest/gtest.h>

#include "App/MainWindow/AccountIdentity.h"

using namespace halvoro;

TEST(AccountIdentityTest, NameAndInitialsFromTheAddress) {
    struct Case {
        std::optional<QString> email;
        QString initials;
        std::optional<QString> name;
    };
    const Case cases[] = {
        {std::nullopt, "?", std::nullopt},
        {"", "?", std::nullopt},
        {"@@", "?", std::nullopt},
        {"ada@example.com", "AD", "ada"},
        {"q@example.com", "Q", "q"},
        {"@bob@example.com", "BO", "bob"},
        // Characters are what the user sees: an accent or a flag is one of them.
        {QString::fromUtf8("e\xCC\x81lise@example.com"), QString::fromUtf8("E\xCC\x81L"),
         QString::fromUtf8("e\xCC\x81lise")},
        {QString::fromUtf8("\U0001F1EB\U0001F1F7x@example.com"),
         QString::fromUtf8("\U0001F1EB\U0001F1F7X"), QString::fromUtf8("\U0001F1EB\U0001F1F7x")},
    };
    for (const Case& c : cases) {
        // Labels each failure with the address under test, or "(none)" for the missing one.
        SCOPED_TRACE(c.email.value_or("(none)").toStdString());
        const AccountIdentity identity = AccountIdentity::from(c.email);
        EXPECT_EQ(identity.initials, c.initials);
        EXPECT_EQ(identity.displayName, c.name);
    }
}
