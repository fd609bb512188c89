// The smallest Qt tray program: an icon and a one-entry menu, nothing else. The idle
// memory benchmark measures it beside the app on the same desktop, as the floor any Qt
// tray item stands on.
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap mark(22, 22);
    mark.fill(QColor(0x6d, 0x4a, 0xff));
    QSystemTrayIcon tray{QIcon(mark)};
    QMenu menu;
    menu.addAction(QStringLiteral("Quit"), &application, &QApplication::quit);
    tray.setContextMenu(&menu);
    tray.show();
    std::fprintf(stderr, "bare tray: shown\n");
    std::fflush(stderr);
    return QApplication::exec();
}
