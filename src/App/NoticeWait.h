#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace halvoro {

// Holds a notice (the update check's) until nothing it must not interrupt remains: an open
// popup (the tray menu, a picker's list; the notice would close it), a dictation from its
// key press to its inserted words, and for a notice the app found on its own the first run's
// windows. Then shows it, once, telling whether it had to wait: by then the user may be
// typing again, and a notice that takes the focus would get their keys. Main thread.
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

    struct Notice {
        // `waited`: something was in the way when the notice came.
        std::function<void(bool waited)> show;
        // A notice the user asked for comes over the first run's windows, which are theirs to
        // answer meanwhile; one the app found on its own waits for them.
        bool waitsForFirstRun = true;
    };

    static constexpr std::chrono::milliseconds dictationPollInterval{500};

    explicit NoticeWait(Conditions conditions, QObject* parent = nullptr);
    ~NoticeWait() override;

    // Holds `notice` in place of any held before, and shows it now when nothing is in the way.
    // What it waits for, for the log ("the dictation ends"); null when it showed.
    const char* hold(Notice notice);
    bool isHolding() const { return static_cast<bool>(held_.show); }
    // What the held notice waits for; null when nothing is held or nothing is in its way.
    const char* waitsFor() const;
    // Something the notice waits for may have ended: shows it when nothing is left.
    void retry();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watchPopups(bool watch);

    Conditions conditions_;
    Notice held_;
    bool heldWaited_ = false;
    QTimer dictationPoll_;
    bool watchingPopups_ = false;
};

}  // namespace halvoro
