/*
 * Fakes of the session's collaborators. Most of them append short strings to a shared Calls list
 * or to their own public fields, so a test can compare one ordered sequence across several fakes.
 * Fields are public for the test to set up answers and read results. Fakes that may be called from
 * other threads guard their state with a mutex or atomics. ScriptedStreams lets a test push events
 * into the latest open cleanup or assist stream and see whether the session cancelled it.
 */
#pragma once

// Fakes of everything the dictation session drives, each recording what it was asked as
// short lines so tests can compare whole sequences.

#include <QMutex>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "App/Session/SessionAnswerPanel.h"
#include "App/Session/SessionCapture.h"
#include "App/Session/SessionHost.h"
#include "App/Session/SessionIndicator.h"
#include "App/Session/SessionRecognition.h"
#include "App/Session/SessionSuggestions.h"
#include "Assist/AssistClient.h"
#include "Injector/AXValueReading.h"
#include "Injector/Injector.h"
#include "LLM/CleanupClient.h"
#include "Support/PracticeSink.h"

namespace halvoro::test {

using Calls = std::shared_ptr<QStringList>;

class FakeRecognition final : public SessionRecognition {
  public:
    explicit FakeRecognition(Calls calls) : calls_(std::move(calls)) {}
    // Ids count up from 1, one per start, so a test can tell exchanges apart.
    ASRExchangeId start(const QStringList& hints, const QStringList& dictionary) override {
        calls_->append(
            QStringLiteral("asr.start %1 | %2").arg(hints.join(','), dictionary.join(',')));
        return ++exchange;
    }
    // Audio and voiced signals are only counted, under `mutex`, and never appended to the call
    // list, which keeps sequences short; readers should lock too.
    void sendAudio(QByteArray chunk) override {
        const QMutexLocker lock(&mutex);
        audioBytes += chunk.size();
    }
    void sendVoiced() override {
        const QMutexLocker lock(&mutex);
        ++voiced;
    }
    void finish() override { calls_->append("asr.finish"); }
    void cancel() override { calls_->append("asr.cancel"); }

    ASRExchangeId exchange = 0;
    QMutex mutex;
    qsizetype audioBytes = 0;
    int voiced = 0;

  private:
    Calls calls_;
};

class FakeCapture final : public SessionCapture {
  public:
    explicit FakeCapture(Calls calls) : calls_(std::move(calls)) {}
    void start() override { calls_->append("capture.start"); }
    void stop() override { calls_->append("capture.stop"); }

  private:
    Calls calls_;
};

class FakeSessionIndicator final : public SessionIndicator {
  public:
    // Each state is stored through its description(), so tests compare text.
    void set(const IndicatorState& state) override { states.append(state.description()); }
    void setLevel(float level) override { lastLevel = level; }
    void setTranscript(const QString& text) override { transcripts.append(text); }
    void setModeLabel(const QString& label) override { modeLabel = label; }

    // Empty string when no state has been set yet.
    QString last() const { return states.isEmpty() ? QString() : states.last(); }

    QStringList states;
    QStringList transcripts;
    QString modeLabel;
    // -1 until setLevel is first called.
    float lastLevel = -1;
};

class FakeAnswerPanel final : public SessionAnswerPanel {
  public:
    // `streaming` goes true only here; finishStreaming, showError and hide all end it.
    void begin(const QString& question) override {
        calls.append("begin " + question);
        streaming = true;
    }
    void appendToken(const QString& token) override { calls.append("token " + token); }
    void finishStreaming() override {
        calls.append("finish");
        streaming = false;
    }
    void showError(const QString& message) override {
        calls.append("error " + message);
        streaming = false;
    }
    void hide() override {
        calls.append("hide");
        streaming = false;
    }
    bool isStreaming() const override { return streaming; }

    QStringList calls;
    bool streaming = false;
};

class FakeSuggestions final : public SessionSuggestions {
  public:
    void show(const QString& phrase, const QString& canonical, std::function<void()> add) override {
        shown.append(phrase + " -> " + canonical);
        // Only the latest suggestion's add callback is kept; the test calls onAdd to accept it.
        onAdd = std::move(add);
    }
    void dismiss() override { ++dismissals; }

    QStringList shown;
    std::function<void()> onAdd;
    int dismissals = 0;
};

// A stream the test drives: it keeps the sink of each request and whether it was cancelled.
template <typename Event, typename Body>
class ScriptedStreams {
  public:
    // Shared between `streams` and the Handle, so a cancel is still visible after the session
    // drops its handle.
    struct Stream {
        Body body;
        std::function<void(const Event&)> sink;
        bool cancelled = false;
    };
    class Handle final : public Cancellable {
      public:
        explicit Handle(std::shared_ptr<Stream> stream) : stream_(std::move(stream)) {}
        void cancel() override { stream_->cancelled = true; }

      private:
        std::shared_ptr<Stream> stream_;
    };

    std::unique_ptr<Cancellable> open(const Body& body, std::function<void(const Event&)> sink) {
        // Every request is kept in order, with its body, for tests to inspect.
        streams.push_back(std::make_shared<Stream>(Stream{body, std::move(sink)}));
        return std::make_unique<Handle>(streams.back());
    }
    // Delivers to the latest stream unless it was cancelled, as a real client does.
    void send(const Event& event) {
        // Events go to the latest stream only; an earlier or cancelled stream gets nothing.
        if (!streams.empty() && !streams.back()->cancelled) {
            streams.back()->sink(event);
        }
    }

    std::vector<std::shared_ptr<Stream>> streams;
};

class FakeCleanupClient final : public CleanupClient {
  public:
    std::unique_ptr<Cancellable> stream(const CleanupRequestBody& body,
                                        EventSink onEvent) override {
        return scripted.open(body, std::move(onEvent));
    }
    ScriptedStreams<CleanupEvent, CleanupRequestBody> scripted;
};

class FakeAssistClient final : public AssistClient {
  public:
    std::unique_ptr<Cancellable> stream(const AssistRequestBody& body, EventSink onEvent) override {
        return scripted.open(body, std::move(onEvent));
    }
    ScriptedStreams<AssistEvent, AssistRequestBody> scripted;
};

// Answers every insertion with `outcome`; `report` runs first, as the chain's callback.
class FakeInjector final : public Injector {
  public:
    // Plain insertion is recorded as a replacing one with no replaced length.
    InjectionOutcome inject(const QString& text, InjectionStop stop) override {
        return injectReplacing(text, std::nullopt, std::move(stop));
    }
    InjectionOutcome injectReplacing(const QString& text, std::optional<std::int64_t> replaced,
                                     InjectionStop stop) override {
        // Records the call and copies `report` and `outcome` under the lock, then runs `report`
        // after releasing it. The callback can therefore call injected() or lastStop() without
        // deadlocking.
        std::function<void()> reportNow;
        InjectionOutcome answer = InjectionOutcome::succeeded();
        {
            const QMutexLocker lock(&mutex);
            texts.append(text);
            replacedLengths.push_back(replaced);
            stops.push_back(stop);
            reportNow = report;
            answer = outcome;
        }
        if (reportNow) {
            reportNow();
        }
        // Read after `report` runs, so a stop requested inside the callback is seen.
        stopped = stop.cancel.stop_requested();
        return answer;
    }
    QStringList injected() const {
        const QMutexLocker lock(&mutex);
        return texts;
    }
    // The stops the latest insertion was given, as they stand now.
    InjectionStop lastStop() const {
        const QMutexLocker lock(&mutex);
        return stops.empty() ? InjectionStop{} : stops.back();
    }

    mutable QMutex mutex;
    QStringList texts;
    std::vector<std::optional<std::int64_t>> replacedLengths;
    std::vector<InjectionStop> stops;
    InjectionOutcome outcome = InjectionOutcome::succeeded();
    std::function<void()> report;
    std::atomic<bool> stopped = false;  // the last insertion was asked to stop
};

// The field's value steps through `values`, one per read, and then stays at the last.
class FakeFrontReader final : public AXValueReading {
  public:
    // Each read takes the front value while more than one remains. Example: values {"a", "ab"}
    // give "a", then "ab" on every later read. An empty list gives nullopt.
    std::optional<QString> focusedValue() const override {
        const QMutexLocker lock(&mutex);
        if (values.size() > 1) {
            return values.takeFirst();
        }
        return values.isEmpty() ? std::nullopt : std::optional<QString>(values.first());
    }
    // While `hang` holds, the read does not answer (the worker reading it waits).
    std::optional<QString> frontmostBundleID() const override {
        // Polls `hang` every 5 ms; another thread clears the atomic to let the read return.
        while (hang) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return bundleID;
    }
    std::optional<QString> selectedText() const override { return selection; }

    mutable QMutex mutex;
    mutable QStringList values;
    std::optional<QString> bundleID;
    std::atomic<bool> hang = false;
    std::optional<QString> selection;
};

class FakeSessionHost final : public SessionHost {
  public:
    bool isSignedIn() const override { return signedIn; }
    void showMainWindow() override { calls.append("showMainWindow"); }
    void promptForPermission(const QString& title, const QString&, const QString& pane) override {
        calls.append("prompt " + title + " @ " + pane);
    }
    void handleSessionExpired() override { calls.append("sessionExpired"); }
    QString modalWindowShowing() const override { return modalWindow; }
    void dictionaryChanged() override {
        calls.append("dictionaryChanged");
        // The hook runs after the call is recorded, so its own effects appear after
        // "dictionaryChanged".
        if (onDictionaryChanged) {
            onDictionaryChanged();
        }
    }

    bool signedIn = true;
    QString modalWindow;  // empty: none
    QStringList calls;
    std::function<void()> onDictionaryChanged;
};

class RecordingSink final : public PracticeSink {
  public:
    std::optional<ActionKind> practiceAction() const override { return action; }
    bool capturesSelection() const override { return selection; }
    bool isHotkeyTest() const override { return hotkeyTest; }
    void hotkeyPressed() override { calls.append("hotkeyPressed"); }
    void recordingStarted() override { calls.append("recordingStarted"); }
    void processingStarted(const QString& spoken) override { calls.append("processing " + spoken); }
    // Levels are only counted, keeping frequent updates out of `calls`.
    void levelChanged(float) override { ++levels; }
    void partialTranscript(const QString& text) override { calls.append("partial " + text); }
    void deliver(const QString& text, PracticeOutputKind kind) override {
        // Any kind other than answer is written as "text".
        calls.append(QStringLiteral("deliver %1 %2")
                         .arg(kind == PracticeOutputKind::answer ? "answer" : "text", text));
    }
    void failed(const QString& message) override { calls.append("failed " + message); }
    void reset() override { calls.append("reset"); }

    std::optional<ActionKind> action;
    bool selection = false;
    bool hotkeyTest = false;
    QStringList calls;
    int levels = 0;
};

}  // namespace halvoro::test
