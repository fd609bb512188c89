// Each first window of the app, grabbed from the X server the moment it is mapped, before Qt
// has drawn anything in it: on a stock and a dark desktop, in both themes. Writes the
// pictures to the folder given and prints one line per window, "<window> <desktop> <theme>:
// <pixels in the expected colour> of <pixels>, expected #rrggbb"; exits 1 when a pixel is
// another colour.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "App/MainWindow/FeedbackWindowController.h"
#include "App/MainWindow/MainWindowController.h"
#include "App/Onboarding/WalkthroughWindow.h"
#include "Platform/UserDefaults.h"
#include "Settings/ShortcutsModel.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/UiKit/DarkDesktop.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace halvoro;

namespace {

// The window as the X server holds it, read on a connection of our own as soon as it is
// viewable; Qt's event loop does not run meanwhile, so nothing of Qt's is drawn yet.
QImage grabOnMapping(Display* observer, QWidget& window) {
    // show() only queues the map request on Qt's own connection. The flush sends it to the server
    // without running Qt's event loop, so no paint event is handled before the grab.
    window.show();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    XFlush(x11->display());
    const auto id = static_cast<Window>(window.winId());
    XWindowAttributes attributes{};
    QElapsedTimer waited;
    waited.start();
    // Polls every millisecond for up to 5000 ms. On timeout it returns a null image, which the
    // caller counts as 0 pixels and so as a failure.
    while (true) {
        // The sync makes the observer's view of the server current before the attributes are read.
        XSync(observer, False);
        if (XGetWindowAttributes(observer, id, &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            break;
        }
        if (waited.elapsed() > 5000) {
            return {};
        }
        QThread::msleep(1);
    }
    XImage* image =
        XGetImage(observer, id, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    QImage grabbed(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Keeps the low 24 bits as 0xRRGGBB and forces alpha opaque. For example, 0x2A1B1C0D
            // becomes 0xFF1B1C0D.
            grabbed.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(pixel & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return grabbed;
}

struct FirstWindow {
    const char* name;
    // Makes the window; the second part is its colour in the current theme and desktop.
    std::function<std::pair<std::shared_ptr<QWidget>, QColor>()> make;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    UiKit::install(application);
    // With no argument, the pictures are written to the current directory.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // The observer is a second X connection, separate from Qt's. Qt's connection stays blocked
    // while grabOnMapping waits, and the observer reads the server on its own.
    Display* observer = XOpenDisplay(nullptr);
    if (observer == nullptr) {
        std::fprintf(stderr, "no X display\n");
        // Exits with 2, which keeps "no display" apart from a colour mismatch (1).
        return 2;
    }
    UserDefaults& defaults = UserDefaults::standard();
    // The controllers are held outside the lambdas so the window outlives make(). The loop resets
    // them after each grab.
    std::unique_ptr<MainWindowController> mainWindow;
    std::unique_ptr<FeedbackWindowController> feedback;
    const FirstWindow windows[] = {
        {"main-window",
         [&] {
             MainWindowController::Dependencies dependencies;
             dependencies.makeShortcutsModel = [&defaults] {
                 return std::make_unique<ShortcutsModel>(defaults, nullptr, nullptr);
             };
             dependencies.defaults = &defaults;
             mainWindow = std::make_unique<MainWindowController>(std::move(dependencies));
             mainWindow->build(std::nullopt);
             // The deleter does nothing because mainWindow owns this window; mainWindow.reset() is
             // what destroys it.
             return std::pair(std::shared_ptr<QWidget>(mainWindow->window(), [](QWidget*) {}),
                              HalvoroTheme::dock().windowFlash);
         }},
        {"update-notice",
         [] {
             auto notice = std::make_shared<KitAlert>(
                 "Halvoro", "A new version of Halvoro is available",
                 "Halvoro 9.9 is available. You have 1.0. Download it now?");
             notice->addKitButton("Later", GhostButtonStyle(false), QMessageBox::RejectRole);
             return std::pair(std::shared_ptr<QWidget>(notice), HalvoroTheme::canvas());
         }},
        {"walkthrough",
         [] {
             return std::pair(std::make_shared<WalkthroughWindow>(new QWidget),
                              HalvoroTheme::canvas());
         }},
        {"feedback",
         [&] {
             feedback = std::make_unique<FeedbackWindowController>(
                 [] { return std::make_unique<FeedbackComposerModel>(std::nullopt, nullptr); });
             // Shown once so the window gets made, then hidden, so that grabOnMapping's own show()
             // is the mapping it waits for.
             feedback->show();
             feedback->window()->hide();
             return std::pair(std::shared_ptr<QWidget>(feedback->window(), [](QWidget*) {}),
                              HalvoroTheme::canvas());
         }},
        {"stock-message-box",
         [] {
             auto box = std::make_shared<QMessageBox>(QMessageBox::Question, "Halvoro",
                                                      "Clear history and data?");
             // The stock box's expected colour is the desktop palette's window colour, not a theme
             // colour.
             return std::pair(std::shared_ptr<QWidget>(box),
                              QApplication::palette().color(QPalette::Window));
         }},
    };
    // 2 desktops × 2 themes × 5 windows gives 20 grabs, pictures and printed lines.
    const std::pair<const char*, QPalette> desktops[] = {{"stock", test::stockDesktopPalette()},
                                                         {"dark", test::darkDesktopPalette()}};
    bool allMatch = true;
    for (const auto& [desktop, palette] : desktops) {
        for (const char* theme : {"koi", "classic"}) {
            // The palette and theme are set before any window of this round is made, so each
            // make() reads them, including the expected colour.
            QApplication::setPalette(palette);
            defaults.setString(AppPreferences::appThemeKey, QString::fromLatin1(theme));
            for (const FirstWindow& first : windows) {
                auto [window, expected] = first.make();
                const QImage grabbed = grabOnMapping(observer, *window);
                qsizetype matching = 0;
                for (int y = 0; y < grabbed.height(); ++y) {
                    for (int x = 0; x < grabbed.width(); ++x) {
                        // The comparison is exact: any pixel off by one channel step counts as a
                        // mismatch.
                        matching += grabbed.pixelColor(x, y) == expected.toRgb() ? 1 : 0;
                    }
                }
                const qsizetype all = qsizetype(grabbed.width()) * grabbed.height();
                // Requiring all > 0 makes a timed-out or failed grab fail the run instead of
                // passing as "0 of 0".
                allMatch = allMatch && all > 0 && matching == all;
                std::printf("%s %s %s: %lld of %lld, expected %s\n", first.name, desktop, theme,
                            static_cast<long long>(matching), static_cast<long long>(all),
                            qPrintable(expected.name()));
                grabbed.save(folder.filePath(
                    QStringLiteral("backdrop-%1-%2-%3.png").arg(first.name, desktop, theme)));
                // Hiding the window, resetting both controllers and processing events clears this
                // window away before the next one is made.
                window->hide();
                mainWindow.reset();
                feedback.reset();
                QCoreApplication::processEvents();
            }
        }
    }
    std::fflush(stdout);
    XCloseDisplay(observer);
    return allMatch ? 0 : 1;
}
