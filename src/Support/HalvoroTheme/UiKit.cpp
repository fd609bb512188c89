/*
 * install() sets installed before doing any work, so it runs once and a failing step is never
 * retried. fontsLoaded() reports whether BundledFonts::add added at least one font. If Fusion
 * cannot be created, the current style stays.
 */
#include "Support/HalvoroTheme/UiKit.h"

#include <QApplication>
#include <QStyleFactory>

#include "Platform/WindowBackdrop.h"
#include "Support/HalvoroTheme/BundledFonts.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/KitStyle.h"

namespace halvoro::UiKit {

namespace {
bool loaded = false;
bool installed = false;
}  // namespace

void install(QApplication& app, const QString& cacheRoot) {
    if (installed) {
        return;
    }
    installed = true;
    loaded = BundledFonts::add(cacheRoot) > 0;
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(new KitStyle(fusion));
    }
    app.setFont(KitFonts::system(13));
    WindowBackdrop::install(app);
}

bool fontsLoaded() {
    return loaded;
}

}  // namespace halvoro::UiKit
