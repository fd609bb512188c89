#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/ServiceProcess.h"

namespace halvoro {
namespace {

// Renders the gallery in koi and classic as a real window on a private X server; the
// pictures stay in the build folder for a person to look at.
TEST(GalleryScreens, RenderBothThemesUnderX11) {
    const auto server = test::XvfbServer::start();
    if (!server) {
        GTEST_SKIP() << "Xvfb is not available";
    }
    QDir shots(QStringLiteral(HALVORO_GALLERY_SHOTS));
    ASSERT_TRUE(shots.mkpath(QStringLiteral(".")));
    for (const QString& name :
         {QStringLiteral("kit_gallery_koi.png"), QStringLiteral("kit_gallery_classic.png")}) {
        shots.remove(name);
    }
    QProcess render;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server->display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    render.setProcessEnvironment(environment);
    render.setProcessChannelMode(QProcess::ForwardedChannels);
    render.start(QStringLiteral(HALVORO_GALLERY_RENDER), {shots.absolutePath()});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(render.exitCode(), 0);

    const QImage koi(shots.filePath(QStringLiteral("kit_gallery_koi.png")));
    const QImage classic(shots.filePath(QStringLiteral("kit_gallery_classic.png")));
    ASSERT_FALSE(koi.isNull());
    ASSERT_FALSE(classic.isNull());
    EXPECT_EQ(koi.size(), classic.size());
    // The canvas below the content is the theme's.
    const QPoint canvas(4, koi.height() - 4);
    EXPECT_EQ(koi.pixelColor(canvas), QColor(0xECF1F8));
    EXPECT_EQ(classic.pixelColor(canvas), QColor(0xFAF7F1));
}

}  // namespace
}  // namespace halvoro
