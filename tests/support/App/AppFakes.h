/*
 * Test doubles for the app's session, indicator, window openers, permission probe and browser,
 * each recording what the app asks of it in public fields that a test reads and sets directly. The
 * three window fakes share one `WindowLog` through a shared pointer, so a test holding that log
 * sees every show and pane selection. It drives closing through `closeMain` and `closeOnboarding`,
 * which run the callbacks the app registered with `setOnClosed`. The session fake reports busy
 * from flags the test sets, and it can hold the quit callback of `finishPending` until the test
 * runs it.
 */
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "App/IndicatorSurface.h"
#include "App/PermissionProbing.h"
#include "App/Session/DictationSession.h"
#include "App/WindowOpening.h"
#include "Auth/BrowserOpening.h"

namespace halvoro::test {

// The session as the app sees it: busy when told, recording what the app asks of it.
class FakeDictationSession final : public DictationSession {
  public:
    void launch(AccessTokenProvider&) override { ++launches; }
    // Busy while a session is active or the hotkey is capturing; `insertionPending` alone does not
    // make it busy.
    bool isBusy() const override { return sessionActive || hotkeyCapturing; }
    bool isInsertionPending() const override { return insertionPending; }
    bool isCapturing() const override { return hotkeyCapturing; }
    // Clears capturing, so `isBusy` turns false afterwards unless `sessionActive` is set.
    void stopCapture() override {
        calls.append("stopCapture");
        hotkeyCapturing = false;
    }
    // Only logged; `sessionActive` stays as the test set it.
    void cancelSession() override { calls.append("cancelSession"); }
    void applyHotkeyBindings() override { calls.append("applyHotkeyBindings"); }
    void rebindHotkeys() override { calls.append("rebindHotkeys"); }
    void setStore(std::shared_ptr<LocalStore> s) override { store = std::move(s); }
    // Keeps only the terms; the dictionary entries are dropped.
    void setDictionary(const QStringList& t, const std::vector<DictionaryEntry>&) override {
        terms = t;
    }
    // Holds the quit's callback while `insertionUnderWay`, as an insertion on a worker does.
    void finishPending(std::function<void()> done) override {
        if (insertionUnderWay) {
            // Not called here; the test runs `pendingQuit` itself to let the quit go on.
            pendingQuit = std::move(done);
        } else {
            done();
        }
    }
    // Set by the test to make `finishPending` hold its callback instead of running it at once.
    bool insertionUnderWay = false;
    std::function<void()> pendingQuit;

    bool sessionActive = false;
    bool hotkeyCapturing = false;
    bool insertionPending = false;
    int launches = 0;
    // Names of the recorded calls in call order, one entry per call, including repeats.
    QStringList calls;
    std::shared_ptr<LocalStore> store;
    QStringList terms;
};

class FakeIndicator final : public IndicatorSurface {
  public:
    void showError(const QString& message) override { errors.append(message); }
    void hide() override { ++hides; }
    QStringList errors;
    int hides = 0;
};

// Counts what each opener was asked to do.
struct WindowLog {
    // Counts `show` calls only; `selectPane` makes the window visible without adding to it.
    int mainShows = 0;
    std::vector<MainPane> panes;
    int feedbackShows = 0;
    std::vector<OnboardingMode> onboarding;
    // Set by `show` or `selectPane` and cleared only by `closeMain`; the fake's `isVisible` reads
    // it.
    bool mainVisible = false;
    bool onboardingVisible = false;
    // What the app runs when a window closes.
    std::function<void()> mainClosed;
    std::function<void()> onboardingClosed;

    // The user closes the window.
    void closeMain() {
        // Visibility is cleared before the callback, so the app's close handler already sees the
        // window hidden.
        mainVisible = false;
        if (mainClosed) {
            mainClosed();
        }
    }
    void closeOnboarding() {
        onboardingVisible = false;
        if (onboardingClosed) {
            onboardingClosed();
        }
    }
};

class FakeMainWindow final : public MainWindowOpening {
  public:
    explicit FakeMainWindow(std::shared_ptr<WindowLog> log) : log_(std::move(log)) {}
    void show() override {
        ++log_->mainShows;
        log_->mainVisible = true;
    }
    void selectPane(MainPane pane) override {
        log_->panes.push_back(pane);
        log_->mainVisible = true;
    }
    bool isVisible() const override { return log_->mainVisible; }
    // Replaces any earlier callback; the log keeps only the latest one.
    void setOnClosed(std::function<void()> closed) override {
        log_->mainClosed = std::move(closed);
    }

  private:
    std::shared_ptr<WindowLog> log_;
};

class FakeFeedbackWindow final : public FeedbackWindowOpening {
  public:
    explicit FakeFeedbackWindow(std::shared_ptr<WindowLog> log) : log_(std::move(log)) {}
    // Only counted; the log keeps no visibility for the feedback window.
    void show() override { ++log_->feedbackShows; }

  private:
    std::shared_ptr<WindowLog> log_;
};

class FakeOnboarding final : public OnboardingOpening {
  public:
    explicit FakeOnboarding(std::shared_ptr<WindowLog> log) : log_(std::move(log)) {}
    // Each show appends its mode, so repeated shows with the same mode appear more than once.
    void show(OnboardingMode mode) override {
        log_->onboarding.push_back(mode);
        log_->onboardingVisible = true;
    }
    bool isVisible() const override { return log_->onboardingVisible; }
    void setOnClosed(std::function<void()> closed) override {
        log_->onboardingClosed = std::move(closed);
    }

  private:
    std::shared_ptr<WindowLog> log_;
};

// Answers a set state; `refresh` reports it on the next turn of the event loop. With `live`
// set, `state` is only the last reading and `refresh` reads `live` into it.
class FakePermissionProbe final : public PermissionProbing {
  public:
    PermissionState current() const override { return state; }
    bool hasReading() const override { return hasRead; }
    void refresh() override;
    bool hasSoundSettings() const override { return soundSettings; }
    // Records the pane and reports it opened before returning; a null callback is skipped.
    void openPrivacyPane(const QString& pane, std::function<void(PaneResult)> done) override {
        openedPanes.append(pane);
        if (done) {
            done(PaneResult::opened);
        }
    }

    // All three fields true by default.
    PermissionState state{true, true, true};
    // Unset by default, so `refresh` leaves `state` as it is and only reports it.
    std::optional<PermissionState> live;
    int refreshes = 0;
    // Starts true, so `hasReading` holds even before any refresh; set it false to model a probe
    // with no reading yet.
    bool hasRead = true;
    bool soundSettings = true;
    QStringList openedPanes;
};

class RecordingBrowser final : public BrowserOpening {
  public:
    // Reports success for every URL and records each one, including repeats.
    bool openURL(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

}  // namespace halvoro::test
