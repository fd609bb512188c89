// A start that gave up on a running instance that did not answer tells the user, who may have
// started it from a menu or a browser and sees no terminal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <utility>
#include <vector>

#include "App/StartGiveUpNotice.h"
#include "Platform/DesktopNotifier.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/InterfaceLanguage.h"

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

}  // namespace
}  // namespace halvoro
