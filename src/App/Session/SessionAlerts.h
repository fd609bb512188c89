#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "Indicator/IndicatorState.h"
#include "Support/PracticeSink.h"
#include "Support/ZemError.h"

namespace halvoro {

class SessionHost;
struct SessionServices;

// Errors, notices and permission prompts of the dictation session: each goes to the
// attached practice step, the answer panel, the indicator or the app's alert, whichever
// fits the moment. Main thread.
class SessionAlerts : public QObject {
  public:
    // `isBusy` tells whether a dictation runs; an alert then would take its focus.
    SessionAlerts(SessionHost& host, const SessionServices& services,
                  const QPointer<PracticeSink>& practiceSink, std::function<bool()> isBusy);

    void setIndicator(const IndicatorState& state);
    // Nothing to show: the practice step goes idle, else the indicator hides.
    void settleQuietly();
    void surfaceError(ZemError::Code code, const QString& message);
    void surfaceAssistError(ZemError::Code code, const QString& message, bool toAnswerPanel);
    void promptForPermission(const QString& title, const QString& message, const QString& pane);

  private:
    PracticeSink* sink() const { return practiceSink_.data(); }

    SessionHost& host_;
    const SessionServices& services_;
    const QPointer<PracticeSink>& practiceSink_;
    std::function<bool()> isBusy_;
};

}  // namespace halvoro
