/*
 * Checks that the onboarding samples follow the language last applied to the running process, not
 * a language stored afterwards that waits for a relaunch. The stored preference and the default
 * locale are saved first and put back at the end, because applying a language changes process-wide
 * state.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "App/Onboarding/OnboardingSamples.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/InterfaceLanguage.h"

// A process of its own: applying a language sets the process's locale and translations.
namespace halvoro {
namespace {

TEST(SamplesLanguage, FollowTheLanguageTheAppRunsInNotAChoiceWaitingForTheRelaunch) {
    UserDefaults& defaults = UserDefaults::standard();
    const QString stored = AppPreferences::interfaceLanguage(defaults);
    const QLocale locale;

    struct Case {
        const char* running;
        const char* chosenSince;
        const char* code;
    };
    const Case cases[] = {
        {"ja", "es", "ja"},
        {"es", "en", "es"},
        {"en", "ko", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.running);
        // Each case stores and applies the running language first, then stores a different choice,
        // so only the applied one should decide the sample code.
        AppPreferences::setInterfaceLanguage(QString::fromLatin1(c.running), defaults);
        InterfaceLanguage::apply(QString::fromLatin1(c.running));
        AppPreferences::setInterfaceLanguage(QString::fromLatin1(c.chosenSince), defaults);
        EXPECT_EQ(OnboardingSamples::current().primaryLanguageCode, QString::fromLatin1(c.code));
    }

    AppPreferences::setInterfaceLanguage(stored, defaults);
    QLocale::setDefault(locale);
}

}  // namespace
}  // namespace halvoro
