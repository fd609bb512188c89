// The app's own screens, drawn offscreen and saved under the build folder for a look:
// the tray menu signed in and out and a permission alert.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "App/StatusMenu.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace halvoro {
namespace {

QString shotPath(const QString& name) {
    const QString dir = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir + '/' + name + ".png";
}

void save(QWidget& widget, const QString& name) {
    widget.adjustSize();
    widget.show();
    const QPixmap shot = widget.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(shotPath(name)));
    widget.hide();
}

TEST(AppScreensTest, TrayMenuSignedOutAndIn) {
    UiKit::install(*qApp);  // before the first widget, as the app does
    StatusMenu menu;
    save(*menu.menu(), "tray-menu-signed-out");
    menu.showSignedIn(QStringLiteral("ada.lovelace@example.com"));
    save(*menu.menu(), "tray-menu-signed-in");
    EXPECT_EQ(menu.authItem()->text(), "Sign Out (ada.lovelace@example.com)");
}

TEST(AppScreensTest, PermissionAlert) {
    QMessageBox box(QMessageBox::Warning, "Halvoro", "Microphone access is required");
    box.setInformativeText("Halvoro needs the microphone to capture your speech.");
    QPushButton* open = box.addButton("Open Settings", QMessageBox::AcceptRole);
    box.addButton("Cancel", QMessageBox::RejectRole);
    box.setDefaultButton(open);
    save(box, "permission-alert");
}

}  // namespace
}  // namespace halvoro
