#pragma once

class QApplication;
class QColor;
class QWidget;

// What a window shows from the moment the desktop maps it until its first frame is drawn.
// Qt leaves an X window without a background of its own, so in that time a desktop without a
// compositor shows what lay there before, and one with a compositor a black rectangle. Given
// a background, the X server fills the window with it at once, and again wherever a resize
// uncovers more of it before the next frame. Main thread only; off X11 nothing is done.
namespace halvoro::WindowBackdrop {

// Gives `window`'s native window `color` as its background; a translucent window keeps none.
void set(QWidget& window, const QColor& color);

// From now on each top-level window, as it is shown (before it is mapped) and when its palette
// changes, gets its palette's window colour as its background: the colour the window fills
// itself with, the theme's for the app's own windows. Once per application.
void install(QApplication& app);

}  // namespace halvoro::WindowBackdrop
