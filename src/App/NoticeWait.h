#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace halvoro {

// Holds a notice the app found on its own (the launch check's update notice) until nothing
// it must not interrupt remains: the first run's windows, an open popup (the tray menu, a
// picker's list; the notice would close it), a dictation from its key press to its inserted
// words. Then shows it, once. Main thread.
//
// It learns by itself when a popup closes, and looks again every little while during a
// dictation; the owner calls `retry` when a window of the first run may have gone.
class NoticeWait final : public QObject {
  public:
    struct Conditions {
        // A first-run window (sign-in, the walkthrough) is to open or is open.
        std::function<bool()> firstRunWindows;
        // A dictation runs, or its words are still on their way into the application.
        std::function<bool()> dictationUnderWay;
    };

    static constexpr std::chrono::milliseconds dictationPollInterval{500};

    explicit NoticeWait(Conditions conditions, QObject* parent = nullptr);
    ~NoticeWait() override;

    // Holds `show` in place of any held before, and shows it now when nothing is in the way.
    void hold(std::function<void()> show);
    void drop() { held_ = nullptr; }
    bool isHolding() const { return static_cast<bool>(held_); }
    // What the held notice waits for, for the log ("the dictation ends"); null when nothing.
    const char* waitsFor() const;
    // Something the notice waits for may have ended: shows it when nothing is left.
    void retry();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watchPopups(bool watch);

    Conditions conditions_;
    std::function<void()> held_;
    QTimer dictationPoll_;
    bool watchingPopups_ = false;
};

}  // namespace halvoro
