/*
 * Picks the interface language and puts it into effect. resolve prefers a stored choice that
 * InterfaceLanguages offers, then maps the system tags through interfaceCode, and falls back to
 * English. apply sets the default QLocale and installs translators. It also records the code under
 * a mutex, so applied can report it from any thread.
 */
#include "Support/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <atomic>
#include <memory>
#include <mutex>

#include "Support/InterfaceLanguages.h"
#include "Support/Log.h"

namespace halvoro::InterfaceLanguage {

std::optional<QString> interfaceCode(const QString& languageTag) {
    // Underscores count as hyphens, so "zh_HK" splits into ["zh", "HK"] just as "zh-HK" does. Only
    // the language subtag is lower-cased here.
    const QStringList parts = QString(languageTag).replace(u'_', u'-').split(u'-');
    const QString language = parts.value(0).toLower();
    if (language == u"zh") {
        // Any later subtag may carry the script or the region, so all of them are checked.
        // "zh-Hant-TW" matches at HANT, while "zh-CN" falls through to zh-Hans.
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString subtag = parts[i].toUpper();
            if (subtag == u"HANT" || subtag == u"TW" || subtag == u"HK" || subtag == u"MO") {
                return QStringLiteral("zh-Hant");
            }
        }
        return QStringLiteral("zh-Hans");
    }
    // Only the lower-cased language is returned, so "es-419" gives "es".
    if (language == u"ja" || language == u"ko" || language == u"es" || language == u"en") {
        return language;
    }
    return std::nullopt;
}

QString resolve(const std::optional<QStringList>& appleLanguages,
                const QStringList& systemUiLanguages) {
    // An empty stored list counts as no choice; it falls through to the system languages without
    // logging.
    if (appleLanguages && !appleLanguages->isEmpty()) {
        const QString& stored = appleLanguages->first();
        if (InterfaceLanguages::codes().contains(stored)) {
            return stored;
        }
        // The flag is shared by every call, and exchange lets only one caller log even when
        // threads race.
        static std::atomic<bool> logged{false};
        if (!logged.exchange(true)) {
            qCInfo(Log::app()).noquote()
                << "interface language" << stored << "is not offered; following the system";
        }
    }
    // System tags are tried in order, and the first one that maps wins: ["fr-FR", "ja-JP"] gives
    // "ja".
    for (const QString& tag : systemUiLanguages) {
        if (std::optional<QString> code = interfaceCode(tag)) {
            return *code;
        }
    }
    return QStringLiteral("en");
}

namespace {

// Loads `prefix`_<locale>.qm from the first folder that has it; the translator lives with
// the application.
std::mutex appliedMutex;
std::optional<QString> appliedCode;

// Without an application nothing is loaded. A translator that fails in one folder is freed at the
// end of that iteration. release hands the loaded translator to the application, which is its
// parent.
void installTranslation(const QLocale& locale, const QString& prefix, const QStringList& folders) {
    auto* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    for (const QString& folder : folders) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(locale, prefix, QStringLiteral("_"), folder)) {
            translator->setParent(app);
            QCoreApplication::installTranslator(translator.release());
            return;
        }
    }
}

}  // namespace

void apply(const QString& code) {
    {
        const std::lock_guard lock(appliedMutex);
        // The code is recorded even when no translation file is found.
        appliedCode = code;
    }
    const QLocale locale(code);
    QLocale::setDefault(locale);
    // The source texts are English; its file holds only the plural forms of counted texts.
    installTranslation(locale, QStringLiteral("halvoro"),
                       {QStringLiteral(":/translations"),
                        QCoreApplication::applicationDirPath() + QStringLiteral("/translations")});
    // English needs no Qt translation. Other languages load Qt's own texts from Qt's install.
    if (code == u"en") {
        return;
    }
    installTranslation(locale, QStringLiteral("qtbase"),
                       {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}

std::optional<QString> applied() {
    const std::lock_guard lock(appliedMutex);
    return appliedCode;
}

}  // namespace halvoro::InterfaceLanguage
