// The app's start as a user's desktop meets it: the test entry with a home of its own.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace halvoro {
namespace {

struct Outcome {
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString errors;
};

Outcome run(const QProcessEnvironment& environment, const QStringList& arguments) {
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(HALVORO_TEST_APP, arguments);
    Outcome outcome;
    outcome.finished = app.waitForFinished(20'000);
    if (!outcome.finished) {
        app.kill();
        app.waitForFinished();
    }
    outcome.exitCode = app.exitCode();
    outcome.status = app.exitStatus();
    outcome.errors = QString::fromLocal8Bit(app.readAllStandardError());
    return outcome;
}

TEST(AppLaunch, WithoutAnXDisplayItSaysSoAndExits) {
    QTemporaryDir home;
    struct Case {
        const char* name;
        std::optional<QString> display;  // none: unset
        std::optional<QString> platform;
        QString said;
    };
    const Case cases[] = {
        {"no DISPLAY", std::nullopt, std::nullopt,
         "halvoro: no X display: DISPLAY is not set. Halvoro runs in an X11 desktop session."},
        {"an empty DISPLAY", QString(), std::nullopt,
         "halvoro: no X display: DISPLAY is not set. Halvoro runs in an X11 desktop session."},
        {"no server at DISPLAY", ":4242", std::nullopt,
         "halvoro: cannot open the X display \":4242\". Halvoro runs in an X11 desktop session."},
        {"xcb named", std::nullopt, "xcb",
         "halvoro: no X display: DISPLAY is not set. Halvoro runs in an X11 desktop session."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        if (c.display) {
            environment.insert("DISPLAY", *c.display);
        }
        if (c.platform) {
            environment.insert("QT_QPA_PLATFORM", *c.platform);
        }
        const Outcome outcome = run(environment, {"--home=" + home.path()});
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.status, QProcess::NormalExit) << outcome.errors.toStdString();
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.errors.contains(c.said)) << outcome.errors.toStdString();
        EXPECT_FALSE(outcome.errors.contains("Reinstalling")) << outcome.errors.toStdString();
    }
}

}  // namespace
}  // namespace halvoro
