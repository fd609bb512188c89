#pragma once

#include <QString>

class QApplication;

// The UI kit's start-up: called once by the program entry and by UI tests, before the
// first window is built. Loads the bundled fonts, makes the system font the
// application's default and sets the Fusion style, so the desktop's style never repaints
// the stock widgets the panes use; and from then on each window shows its own colour from
// the moment it is mapped (WindowBackdrop). Main thread; later calls do nothing.
namespace halvoro::UiKit {

// `cacheRoot` is the user's cache folder, under which the bundled fonts are kept as files
// (see BundledFonts::add); without one they are read from the program's resources.
void install(QApplication& app, const QString& cacheRoot = {});

// Whether the bundled fonts were loaded (false only when the resources are missing).
bool fontsLoaded();

}  // namespace halvoro::UiKit
