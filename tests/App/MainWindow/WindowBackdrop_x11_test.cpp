// The first windows on a private X server, each read from the server the moment it is mapped:
// from then on it shows its own colour, never black or what lay below, before its first
// frame. The pictures stay in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/ServiceProcess.h"

namespace halvoro {
namespace {

TEST(WindowBackdropX11Test, EveryFirstWindowShowsItsColourFromItsMapping) {
    const auto server = test::XvfbServer::start();
    if (!server) {
        GTEST_SKIP() << "Xvfb is not available";
    }
    const QDir shots(QStringLiteral(HALVORO_BACKDROP_SHOTS));
    ASSERT_TRUE(shots.mkpath(QStringLiteral(".")));
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server->display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(HALVORO_BACKDROP_PROBE), {shots.absolutePath()});
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QString said = QString::fromUtf8(probe.readAll());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0) << said.toStdString();
    // Five windows, two desktops, two themes.
    EXPECT_EQ(said.count(QStringLiteral(", expected #")), 20) << said.toStdString();
}

}  // namespace
}  // namespace halvoro
