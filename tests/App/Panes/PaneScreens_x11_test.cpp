#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/ServiceProcess.h"

namespace halvoro {
namespace {

// Renders the four panes over a filled store in koi and classic, on a light and on a dark
// desktop, as real windows on a private X server; the pictures stay in the build folder
// for a person to look at. On either desktop the panes keep their light canvas, and the
// history list's scroll bar is drawn light.
TEST(PaneScreens, RenderBothThemesOnLightAndDarkDesktops) {
    const auto server = test::XvfbServer::start();
    if (!server) {
        GTEST_SKIP() << "Xvfb is not available";
    }
    QDir shots(QStringLiteral(HALVORO_PANE_SHOTS));
    ASSERT_TRUE(shots.mkpath(QStringLiteral(".")));
    for (const QString& name : shots.entryList({QStringLiteral("*.png")})) {
        shots.remove(name);
    }
    for (const QString& desktop : {QString(), QStringLiteral("dark")}) {
        QProcess render;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server->display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        render.setProcessEnvironment(environment);
        render.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList arguments{shots.absolutePath()};
        if (!desktop.isEmpty()) {
            arguments << desktop;
        }
        render.start(QStringLiteral(HALVORO_PANES_RENDER), arguments);
        ASSERT_TRUE(render.waitForFinished(90000));
        ASSERT_EQ(render.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(render.exitCode(), 0);
    }

    const std::pair<const char*, QColor> themes[] = {{"koi", QColor(0xECF1F8)},
                                                     {"classic", QColor(0xFAF7F1)}};
    for (const auto& [theme, canvas] : themes) {
        for (const QString& suffix : {QString(), QStringLiteral("-dark")}) {
            SCOPED_TRACE(theme + suffix.toStdString());
            for (const char* pane : {"home-ready", "home-empty", "home-unavailable", "history-rows",
                                     "history-empty", "dictionary", "shortcuts-collision"}) {
                const QImage shot(shots.filePath(QString("%1-%2%3.png").arg(pane, theme, suffix)));
                ASSERT_FALSE(shot.isNull()) << pane;
                EXPECT_EQ(shot.pixelColor(3, shot.height() - 3), canvas) << pane;
            }
            // The scroll bar runs down the right edge of the history list.
            const QImage history(
                shots.filePath(QString("history-rows-%1%2.png").arg(theme, suffix)));
            const QColor bar = history.pixelColor(history.width() - 26 - 6, history.height() / 2);
            EXPECT_GT(bar.lightness(), 180) << bar.name().toStdString();
        }
    }
}

}  // namespace
}  // namespace halvoro
