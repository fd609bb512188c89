#pragma once

#include <QLocale>
#include <QStringView>

#include "Support/PreferenceEnums.h"

namespace halvoro::LocaleScriptPreference {

// The Chinese script a locale suggests. An explicit Hant or Hans script decides;
// otherwise the region does (TW, HK, MO and no region: traditional; CN, SG, MY:
// simplified; any other region: traditional). Empty codes mean "not given". Pure.
AppPreferences::ScriptPreference preference(QStringView scriptCode, QStringView regionCode);

// The same rule for a QLocale. Qt always fills in a likely script and territory, so the
// script counts only where the locale's BCP 47 name spells it out (a script that differs
// from the likely one), and the region is the locale's territory.
AppPreferences::ScriptPreference preference(const QLocale& locale);

}  // namespace halvoro::LocaleScriptPreference
