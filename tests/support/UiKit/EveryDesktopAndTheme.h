#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <functional>
#include <string>

#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "support/UiKit/DarkDesktop.h"

namespace halvoro::test {

// Runs `check` on a stock desktop and on a dark one, in each of the app's themes, with that
// desktop's palette set on the application and that theme chosen, each run traced by its
// desktop and theme. The palette and the theme are put back after. A run that skips the
// test ends the loop.
inline void onEveryDesktopAndTheme(
    const std::function<void(const QPalette& desktop, const char* theme)>& check) {
    const RestoredPalette restore;
    const std::pair<const char*, QPalette> desktops[] = {{"stock desktop", stockDesktopPalette()},
                                                         {"dark desktop", darkDesktopPalette()}};
    for (const auto& [desktop, palette] : desktops) {
        for (const char* theme : {"koi", "classic"}) {
            SCOPED_TRACE(std::string(desktop) + ", " + theme);
            QApplication::setPalette(palette);
            UserDefaults::standard().setString(AppPreferences::appThemeKey, theme);
            check(palette, theme);
            if (::testing::Test::IsSkipped()) {
                UserDefaults::standard().remove(AppPreferences::appThemeKey);
                return;
            }
        }
    }
    UserDefaults::standard().remove(AppPreferences::appThemeKey);
}

}  // namespace halvoro::test
