#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace halvoro::InterfaceLanguage {

// The interface language to show, as one of the InterfaceLanguages codes:
// - the first entry of the stored "AppleLanguages" list when it is one of those codes (any
//   other stored entry is logged once per process and read as Automatic);
// - else the first of the system's user-interface languages that maps to one: Chinese with
//   the Hant script or a TW, HK or MO region gives "zh-Hant", other Chinese "zh-Hans", and
//   ja, ko, es and en give themselves;
// - else "en".
// Pure apart from that one log line; safe on any thread.
QString resolve(const std::optional<QStringList>& appleLanguages,
                const QStringList& systemUiLanguages);

// The interface code for one system language tag ("zh-Hant-TW", "ja_JP", "es-419"), or none
// when the interface has no such language.
std::optional<QString> interfaceCode(const QString& languageTag);

// Makes `code` the default locale and installs the application's and Qt's own translations
// for it when they are present. Call on the main thread before the first window is built.
void apply(const QString& code);

// The code last given to `apply`: the language this process runs in, which a choice stored
// since waits for the next launch to change. None before the first `apply`.
std::optional<QString> applied();

}  // namespace halvoro::InterfaceLanguage
