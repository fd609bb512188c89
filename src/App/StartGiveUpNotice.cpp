/*
 * Holds the two notice texts and shows them. The desktop notifier is tried first; only when it
 * does not take the notice does a modal alert with a single OK button appear.
 */
#include "App/StartGiveUpNotice.h"

#include "Platform/DesktopNotifier.h"
#include "Support/HalvoroControls/KitAlert.h"

namespace halvoro {

QString StartGiveUpNotice::summary() {
    return tr("Halvoro did not answer");
}

QString StartGiveUpNotice::body(bool carriedLinks) {
    return carriedLinks ? tr("Halvoro is already running, but it did not answer, so the link "
                             "was not opened. Quit Halvoro, or end its process in a task "
                             "manager, then try again.")
                        : tr("Halvoro is already running, but it did not answer. Quit "
                             "Halvoro, or end its process in a task manager, then start it "
                             "again.");
}

void StartGiveUpNotice::show(DesktopNotifier& notifier, bool carriedLinks) {
    // A true return means the notification service took it, and nothing else is shown.
    if (notifier.notify(summary(), body(carriedLinks))) {
        return;
    }
    KitAlert alert(tr("Halvoro"), summary(), body(carriedLinks));
    alert.setObjectName(QStringLiteral("startGiveUpNotice"));
    alert.setDefaultKitButton(
        alert.addKitButton(tr("OK"), ButtonStyles::primary(false), QMessageBox::AcceptRole));
    // exec runs a local event loop until the alert closes, which is why show returns only then.
    alert.exec();
}

}  // namespace halvoro
