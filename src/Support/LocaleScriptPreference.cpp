/*
 * Decides whether Chinese text should default to traditional or simplified script. The decision
 * comes from a script code and a region code, or from a QLocale whose BCP 47 name and territory
 * are first reduced to those two codes.
 */
#include "Support/LocaleScriptPreference.h"

#include <QStringList>

namespace halvoro::LocaleScriptPreference {

using AppPreferences::ScriptPreference;

ScriptPreference preference(QStringView scriptCode, QStringView regionCode) {
    if (scriptCode == u"Hant") {
        return ScriptPreference::traditional;
    }
    if (scriptCode == u"Hans") {
        return ScriptPreference::simplified;
    }
    if (regionCode.isEmpty()) {
        return ScriptPreference::traditional;
    }
    if (regionCode == u"CN" || regionCode == u"SG" || regionCode == u"MY") {
        return ScriptPreference::simplified;
    }
    return ScriptPreference::traditional;
}

ScriptPreference preference(const QLocale& locale) {
    QString script;
    const QStringList subtags = locale.bcp47Name().split(u'-');
    // Subtag 0 is the language. The first later subtag of four characters is taken as the script,
    // so "zh-Hant-CN" gives traditional despite the CN region.
    for (qsizetype i = 1; i < subtags.size(); ++i) {
        if (subtags[i].size() == 4) {
            script = subtags[i];
            break;
        }
    }
    // AnyTerritory becomes an empty code, which the string overload reads as no region.
    const QString region = locale.territory() == QLocale::AnyTerritory
                               ? QString()
                               : QLocale::territoryToCode(locale.territory());
    return preference(script, region);
}

}  // namespace halvoro::LocaleScriptPreference
