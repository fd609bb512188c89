#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace halvoro {

// The application in front on the X display: the active window as the window manager
// announces it, else the top-level window holding the input focus.
struct X11ActiveWindow {
    std::uint64_t window = 0;                 // the top-level window
    std::optional<std::int64_t> pid;          // _NET_WM_PID
    std::optional<QString> gtkApplicationID;  // _GTK_APPLICATION_ID
    QString wmClassInstance;
    QString wmClassName;

    // None without a display or without a focused top-level window. Asks afresh each time.
    static std::optional<X11ActiveWindow> query();

    // The application's identifier: the GTK application id, else the id of the desktop
    // file that matches the window class, else the window class name; none when empty.
    std::optional<QString> applicationID() const;
};

// The desktop-file id (file name without ".desktop", subfolders joined by "-") of the
// installed application whose StartupWMClass or file name matches the window class.
std::optional<QString> desktopFileIDForWindowClass(const QString& instance, const QString& name);

}  // namespace halvoro
