#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace halvoro::test {

// For the screenshot programs: HALVORO_RENDER_TRANSLATION=<build>/src/App/halvoro_ja.qm draws
// every screen with that translation and its language as the default locale, to check how
// the texts of a language fit. Call after the application object exists.
inline void installRenderTranslation() {
    const QString path = qEnvironmentVariable("HALVORO_RENDER_TRANSLATION");
    if (path.isEmpty()) {
        return;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(path)) {
        std::fprintf(stderr, "cannot load the translation %s\n", qPrintable(path));
        return;
    }
    QLocale::setDefault(QLocale(translator->language()));
    QCoreApplication::installTranslator(translator);
}

}  // namespace halvoro::test
