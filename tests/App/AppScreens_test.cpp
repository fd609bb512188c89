// The app's own screens, drawn offscreen and saved under the build folder for a look:
// the tray menu signed in and out, a permission alert and the update notice.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextLayout>

#include "App/StatusMenu.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/InterfaceLanguage.h"
#include "support/UiKit/EveryDesktopAndTheme.h"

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

// The lines `label` shows its text in, wrapped at its width, without the invisible joiners.
QStringList wrappedLines(const QLabel& label) {
    QString text = label.text();
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength())
                     .remove(QChar::LineSeparator)
                     .remove(QChar(0x2060));
    }
    layout.endLayout();
    return lines;
}

// The update notice in each interface language, on a stock and a dark desktop in each theme:
// the address the user is sent to stays whole on one line.
TEST(AppScreensTest, UpdateNoticeKeepsItsAddressOnOneLine) {
    UiKit::install(*qApp);
    const QString address = "https://halvoro.example/download/linux";
    const auto translated = [](const char* text) {
        return QCoreApplication::translate("halvoro::AppDelegate", text);
    };
    for (const char* code : {"en", "es", "ja", "ko", "zh-Hans", "zh-Hant"}) {
        SCOPED_TRACE(code);
        InterfaceLanguage::apply(code);
        test::onEveryDesktopAndTheme([&](const QPalette& desktop, const char* theme) {
            KitAlert box(
                translated("Halvoro"), translated("Halvoro %1 is available.").arg("4.8.0"),
                translated("You have version %1. The new version is at %2").arg("4.7.1", address));
            box.setDefaultKitButton(box.addKitButton(translated("Open Download Page"),
                                                     ButtonStyles::primary(false),
                                                     QMessageBox::AcceptRole));
            box.addKitButton(translated("Later"), ButtonStyles::ghost(false),
                             QMessageBox::RejectRole);
            box.adjustSize();
            box.show();
            const auto* label = box.findChild<QLabel*>("qt_msgbox_informativelabel");
            ASSERT_NE(label, nullptr);
            const QStringList lines = wrappedLines(*label);
            EXPECT_TRUE(std::ranges::any_of(lines, [&](const QString& line) {
                return line.contains(address);
            })) << lines.join(" | ").toStdString();
            save(box, QStringLiteral("update-notice-%1-%2-%3")
                          .arg(code,
                               desktop.window().color().lightness() < 128 ? "dark-desktop"
                                                                          : "light-desktop",
                               theme));
        });
    }
    InterfaceLanguage::apply("en");
}

}  // namespace
}  // namespace halvoro
