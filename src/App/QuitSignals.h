#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace halvoro {

// Turns SIGTERM and SIGINT into a `quitRequested` on the main thread, so a signal quits
// the way the menu's "Quit" does. One per process.
class QuitSignals : public QObject {
    Q_OBJECT

  public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

  signals:
    void quitRequested(int signalNumber);

  private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace halvoro
