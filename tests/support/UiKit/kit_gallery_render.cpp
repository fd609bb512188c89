// Renders the UI kit's gallery in each theme to <folder>/kit_gallery_<theme>.png, on the
// display the environment names, through a real shown window.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/UiKit/KitGallery.h"

// Returns 2 when no output folder is given. Otherwise it returns the number of images that failed
// to save, so 0 means both themes were written.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The kit is installed before the gallery is built, so the gallery's widgets are created with
    // it in place.
    halvoro::UiKit::install(app);
    halvoro::test::KitGallery gallery;
    gallery.resize(560, 1240);
    gallery.show();
    int failures = 0;
    for (const char* theme : {"koi", "classic"}) {
        halvoro::UserDefaults::standard().setString(halvoro::AppPreferences::appThemeKey,
                                                    QString::fromLatin1(theme));
        gallery.update();
        // Running a local event loop for 300 ms lets the theme change and the queued repaint go
        // through before grab captures the window.
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
        const QString path = folder.filePath(QStringLiteral("kit_gallery_%1.png").arg(theme));
        if (!gallery.grab().save(path)) {
            ++failures;
        }
    }
    // The theme preference is removed so that the last theme rendered is not left stored.
    halvoro::UserDefaults::standard().remove(halvoro::AppPreferences::appThemeKey);
    return failures;
}
