#include "Support/HalvoroTheme/UiKit.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStyleFactory>

#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/KitStyle.h"

namespace halvoro::UiKit {

namespace {
bool loaded = false;
bool installed = false;
}  // namespace

void install(QApplication& app) {
    if (installed) {
        return;
    }
    installed = true;
    const QDir fonts(QStringLiteral(":/halvoro/fonts"));
    int added = 0;
    for (const QString& file : fonts.entryList({QStringLiteral("*.otf")}, QDir::Files)) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0) {
            ++added;
        }
    }
    loaded = added > 0;
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(new KitStyle(fusion));
    }
    app.setFont(KitFonts::system(13));
}

bool fontsLoaded() {
    return loaded;
}

}  // namespace halvoro::UiKit
