// A start that gave up on a running instance that did not answer tells the user, who may have
// started it from a menu or a browser and sees no terminal.
#include <gtest/gtest.h>

#include <signal.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QThread>
#include <QTimer>
#include <optional>
#include <utility>
#include <vector>

#include "App/StartGiveUpNotice.h"
#include "FakeNotifications.h"
#include "Platform/DesktopNotifier.h"
#include "Platform/FreedesktopNotifier.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/InterfaceLanguage.h"
#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

class FakeNotifier final : public DesktopNotifier {
  public:
    explicit FakeNotifier(bool serviceTakes) : serviceTakes_(serviceTakes) {}
    bool notify(const QString& summary, const QString& body) override {
        notices.emplace_back(summary, body);
        return serviceTakes_;
    }
    std::vector<std::pair<QString, QString>> notices;

  private:
    bool serviceTakes_;
};

// The notice in the interface language, through the notification service; an alert that the
// user closes when no service takes it.
TEST(StartGiveUpNotice, ANotificationInTheInterfaceLanguageOrElseAnAlert) {
    UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    struct Case {
        const char* language;
        bool carriedLinks;
        QString summary;
        QString body;
    };
    const Case cases[] = {
        {"en", true, "Halvoro did not answer",
         "Halvoro is already running, but it did not answer, so the link was not opened. Quit "
         "Halvoro, or end its process in a task manager, then try again."},
        {"en", false, "Halvoro did not answer",
         "Halvoro is already running, but it did not answer. Quit Halvoro, or end its process in "
         "a task manager, then start it again."},
        {"es", true, "Halvoro no respondió",
         "Halvoro ya se está ejecutando, pero no respondió, así que el enlace no se abrió. Sal de "
         "Halvoro, o finaliza su proceso en un administrador de tareas, y vuelve a intentarlo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage::apply(c.language);
        FakeNotifier service(true);
        StartGiveUpNotice::show(service, c.carriedLinks);
        ASSERT_EQ(service.notices.size(), 1u);
        EXPECT_EQ(service.notices[0].first, c.summary);
        EXPECT_EQ(service.notices[0].second, c.body);

        FakeNotifier none(false);
        QString shownText;
        QString shownDetail;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* alert = qobject_cast<KitAlert*>(QApplication::activeModalWidget())) {
                shownText = alert->text();
                shownDetail = alert->informativeText();
                QDir().mkpath(SCREENSHOT_DIR);
                alert->grab().save(QStringLiteral(SCREENSHOT_DIR "/start-give-up-%1-%2.png")
                                       .arg(c.language)
                                       .arg(c.carriedLinks ? "link" : "plain"));
                alert->defaultKitButton()->click();
            }
        });
        closer.start(10);
        StartGiveUpNotice::show(none, c.carriedLinks);
        EXPECT_EQ(none.notices.size(), 1u);
        EXPECT_EQ(shownText, c.summary);
        EXPECT_EQ(shownDetail, c.body);
    }
    InterfaceLanguage::apply("en");
}

// Through the desktop's notification service on a private session bus, which runs its own
// loop while the start waits for it. A notice the service took counts as shown even when its
// answer comes after the wait: the user sees it, so no alert follows it. The alert comes
// only when no service had the notice.
TEST(StartGiveUpNotice, AnAlertOnlyWhenNoServiceTookTheNotice) {
    UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    InterfaceLanguage::apply("en");
    constexpr int kWaitMs = 300;
    struct Case {
        const char* name;
        bool service;
        int answerDelayMs;
        QString errorName;
        bool busHangs;
        std::optional<size_t> notices;  // none: whichever, a bus that wakes may still deliver it
        int alerts;
    };
    const Case cases[] = {
        {"answered at once", true, 0, {}, false, 1, 0},
        {"answered after the wait", true, 3 * kWaitMs, {}, false, 1, 0},
        {"refused", true, 0, "org.freedesktop.DBus.Error.Failed", false, 1, 1},
        {"no service", false, 0, {}, false, 0, 1},
        {"the bus hangs", true, 0, {}, true, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bus = test::DbusSession::start();
        ASSERT_TRUE(bus) << "no private session bus";
        QThread serviceThread;
        QDBusConnection serviceBus =
            QDBusConnection::connectToBus(bus->address(), QStringLiteral("notifications"));
        // Owned by its thread from here on, and gone with it.
        auto* service = new test::FakeNotifications(serviceBus);
        service->setAnswerDelay(c.answerDelayMs);
        service->setErrorName(c.errorName);
        if (c.service) {
            ASSERT_TRUE(service->start());
        }
        service->moveToThread(&serviceThread);
        QObject::connect(&serviceThread, &QThread::finished, service, &QObject::deleteLater);
        serviceThread.start();
        {
            const QDBusConnection caller =
                QDBusConnection::connectToBus(bus->address(), QStringLiteral("start"));
            if (c.busHangs) {
                ASSERT_EQ(::kill(static_cast<pid_t>(bus->processId()), SIGSTOP), 0);
            }
            int alerts = 0;
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                if (auto* alert = qobject_cast<KitAlert*>(QApplication::activeModalWidget())) {
                    ++alerts;
                    alert->defaultKitButton()->click();
                }
            });
            closer.start(10);
            FreedesktopNotifier notifier(caller, kWaitMs);
            StartGiveUpNotice::show(notifier, false);
            if (c.busHangs) {
                ::kill(static_cast<pid_t>(bus->processId()), SIGCONT);
            }
            EXPECT_EQ(alerts, c.alerts);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("start"));
        // The late answer goes out before the service stops.
        test::spin(std::chrono::milliseconds(c.answerDelayMs));
        size_t notices = 0;
        QMetaObject::invokeMethod(
            service, [&] { notices = service->notices().size(); }, Qt::BlockingQueuedConnection);
        if (c.notices) {
            EXPECT_EQ(notices, *c.notices);
        }
        serviceThread.quit();
        serviceThread.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("notifications"));
    }
}

}  // namespace
}  // namespace halvoro
