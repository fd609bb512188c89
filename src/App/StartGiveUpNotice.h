#pragma once

#include <QCoreApplication>
#include <QString>

namespace halvoro {

class DesktopNotifier;

// Tells the user that this start gave up on the running instance, which did not answer in
// time: started from a menu or a browser, the user sees no terminal. A desktop notification;
// where no notification service takes it, an alert that waits for the user. Texts in the
// interface language installed before.
class StartGiveUpNotice {
    Q_DECLARE_TR_FUNCTIONS(StartGiveUpNotice)

  public:
    static QString summary();
    // `carriedLinks`: this start carried links (a sign-in's callback), which did not open.
    static QString body(bool carriedLinks);

    // Returns once the notification service took the notice or the alert was closed.
    static void show(DesktopNotifier& notifier, bool carriedLinks);
};

}  // namespace halvoro
