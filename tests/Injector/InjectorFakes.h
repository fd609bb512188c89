#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <vector>

#include "Injector/AXValueReading.h"
#include "Injector/AccessibilityAuthorizing.h"
#include "Injector/InjectionStrategy.h"
#include "Injector/PasteboardSnapshotting.h"

namespace halvoro {

// Outcomes as failure messages show them.
inline void PrintTo(const InjectionOutcome& outcome, std::ostream* os) {
    if (outcome.isSucceeded()) {
        *os << "succeeded";
    } else if (outcome.isUndetectable()) {
        *os << "undetectable(" << outcome.bundleID().value_or("?").toStdString() << ")";
    } else {
        *os << "failed(" << outcome.error().userMessage.toStdString() << " | "
            << outcome.error().debugDetail.toStdString() << ")";
    }
}

}  // namespace halvoro

namespace halvoro::test {

// A focused text field shared by the fake reader and the fake strategies.
struct FakeField {
    std::optional<QString> value = QString();
    std::optional<QString> bundleID;
    std::optional<QString> selection;
    // What length reads tell besides the length: the caret (none: at the end of the text),
    // the selection in UTF-16 units, and the object read.
    std::optional<std::int64_t> caret;
    std::int64_t selectionStart = -1;
    std::int64_t selectionEnd = -1;
    QString object;
    // Answers the next reads give instead of `value`, one each: a stale read of a field
    // still busy with the keys, or a read of another element.
    std::deque<std::optional<QString>> pendingReads;
    // Carets the next length reads give, one each (none: the caret, kept within the read);
    // a caret can run ahead of a length the application has not updated yet.
    std::deque<std::optional<std::int64_t>> pendingCarets;
    // Lengths, carets and spans in code points, as GTK counts them, instead of UTF-16 units.
    bool codePoints = false;
    // The span read fails (an application without the text read, or one that errs).
    bool spanUnreadable = false;
    // Whole-text reads and length reads, counted apart: a length read transfers no text.
    int valueReads = 0;
    int lengthReads = 0;
    int spanReads = 0;
    int bundleReads = 0;
};

class FakeReader final : public AXValueReading {
  public:
    explicit FakeReader(FakeField& field) : field_(field) {}
    std::optional<QString> focusedValue() const override {
        ++field_.valueReads;
        return nextRead();
    }
    // The same answers as focusedValue(), as a field counting UTF-16 units (or code points)
    // would give them.
    std::optional<TextLength> focusedLength() const override {
        ++field_.lengthReads;
        const std::optional<QString> read = nextRead();
        lastRead_ = read;
        std::optional<std::int64_t> caret = field_.caret;
        if (!field_.pendingCarets.empty()) {
            caret = field_.pendingCarets.front();
            field_.pendingCarets.pop_front();
        } else if (read && caret) {
            caret = std::min<std::int64_t>(*caret, read->size());
        }
        if (!read) {
            return std::nullopt;
        }
        const auto units = static_cast<std::int64_t>(read->size());
        const auto unit = [&](std::int64_t offset) { return inUnits(*read, offset); };
        return TextLength{unit(units),
                          unit(caret.value_or(units)),
                          isEmbeddedObjectsOnly(*read),
                          field_.selectionStart < 0 ? -1 : unit(field_.selectionStart),
                          field_.selectionEnd < 0 ? -1 : unit(field_.selectionEnd),
                          field_.object};
    }
    // A part of what the last length read saw, in its units.
    std::optional<TextSpan> focusedText(std::int64_t start, std::int64_t end) const override {
        ++field_.spanReads;
        const std::optional<QString> read = lastRead_ ? lastRead_ : field_.value;
        if (field_.spanUnreadable || !read) {
            return std::nullopt;
        }
        if (field_.codePoints) {
            const QList<uint> points = read->toUcs4();
            if (start < 0 || end < start || end > points.size()) {
                return std::nullopt;
            }
            return TextSpan{
                QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()) + start,
                                  end - start),
                field_.object};
        }
        if (start < 0 || end < start || end > read->size()) {
            return std::nullopt;
        }
        return TextSpan{read->mid(start, end - start), field_.object};
    }
    std::optional<QString> frontmostBundleID() const override {
        ++field_.bundleReads;
        return field_.bundleID;
    }
    std::optional<QString> selectedText() const override { return field_.selection; }

  private:
    // A UTF-16 offset into `text` in the field's unit.
    std::int64_t inUnits(const QString& text, std::int64_t offset) const {
        if (!field_.codePoints || offset <= 0) {
            return offset;
        }
        return QStringView(text).left(offset).toUcs4().size() +
               std::max<std::int64_t>(0, offset - text.size());
    }

    std::optional<QString> nextRead() const {
        if (!field_.pendingReads.empty()) {
            std::optional<QString> read = std::move(field_.pendingReads.front());
            field_.pendingReads.pop_front();
            return read;
        }
        return field_.value;
    }

    FakeField& field_;
    mutable std::optional<QString> lastRead_;
};

class FakeAuthorizer final : public AccessibilityAuthorizing {
  public:
    explicit FakeAuthorizer(bool trusted) : trust(trusted ? Trust::trusted : Trust::denied) {}
    Trust isTrusted(bool prompt) const override {
        prompts.push_back(prompt);
        return trust;
    }
    Trust trust;
    mutable std::vector<bool> prompts;
};

// A strategy whose effect on the field is a function of the text; records its calls.
class FakeStrategy final : public InjectionStrategy {
  public:
    using Effect = std::function<std::optional<StrategyRefusal>(FakeField&, const QString&)>;

    FakeStrategy(InjectionStrategyKind kind, FakeField& field, Effect effect)
        : kind_(kind), field_(field), effect_(std::move(effect)) {}

    InjectionStrategyKind kind() const override { return kind_; }
    std::optional<StrategyRefusal> inject(const QString& text, InjectionStop) override {
        ++calls;
        return effect_(field_, text);
    }
    std::optional<QString> impostor() const override { return impostorText; }
    void settle(const InjectionOutcome& verdict, std::stop_token quit) override {
        settled.push_back(verdict);
        if (onSettle) {
            onSettle(field_);
        }
        settleQuit = quit;
    }
    std::optional<ChangedHands> changedHands() const override { return changedHandsReport; }

    static Effect appends() {
        return [](FakeField& f, const QString& t) {
            f.value = f.value.value_or(QString()) + t;
            return std::nullopt;
        };
    }
    // Typing as an editor takes it: over the selection when there is one, else at the caret.
    static Effect types() {
        return [](FakeField& f, const QString& t) {
            QString value = f.value.value_or(QString());
            const auto size = static_cast<std::int64_t>(value.size());
            std::int64_t start = f.caret.value_or(size);
            std::int64_t end = start;
            if (f.selectionStart >= 0 && f.selectionEnd > f.selectionStart) {
                start = f.selectionStart;
                end = f.selectionEnd;
            }
            value.replace(start, end - start, t);
            f.value = value;
            f.caret = start + t.size();
            f.selectionStart = f.selectionEnd = -1;
            return std::nullopt;
        };
    }
    static Effect doesNothing() {
        return [](FakeField&, const QString&) { return std::nullopt; };
    }
    static Effect refuses() {
        return [](FakeField&, const QString&) {
            return std::optional<ZemError>(
                ZemError{ZemError::Code::accessibilitySetValueRefused, "no", "refused here"});
        };
    }

    int calls = 0;
    // What impostor() answers: a paste's displaced clipboard.
    std::optional<QString> impostorText;
    // The verdicts settle() was given, in order, and the last one's quit.
    std::vector<InjectionOutcome> settled;
    // What the field does once the strategy settled (an application still pasting).
    std::function<void(FakeField&)> onSettle;
    // What changedHands() answers: a paste's clipboard taken over by another client.
    std::optional<ChangedHands> changedHandsReport;
    std::stop_token settleQuit;

  private:
    InjectionStrategyKind kind_;
    FakeField& field_;
    Effect effect_;
};

// An in-memory clipboard whose change count moves on every write. The application's
// fetch of a paste is `fetch`; `steps` records the order of writes, waits and restores. The
// restore is decided at once, by who wrote last, as the clipboard's thread would.
class FakePasteboard final : public PasteboardSnapshotting {
  public:
    std::optional<PasteboardSnapshot> snapshot() override {
        std::lock_guard lock(mutex);
        if (unreadable) {
            return std::nullopt;
        }
        return PasteboardSnapshot{count, items};
    }
    std::optional<std::int64_t> writeString(const QString& text) override {
        std::lock_guard lock(mutex);
        if (refusesWrites) {
            steps << "write refused";
            return std::nullopt;
        }
        items = {{{QStringLiteral("text/plain;charset=utf-8"), text.toUtf8()}}};
        ++count;
        writer = Writer::us;
        steps << "write";
        return count;
    }
    FetchWatch watchFetches(std::int64_t write) override {
        std::lock_guard lock(mutex);
        steps << "watch";
        return {0, write, 1};
    }
    Fetch waitForFetch(const FetchWatch& watch, std::chrono::nanoseconds timeout,
                       std::stop_token stop) override {
        std::lock_guard lock(mutex);
        steps << QStringLiteral("wait %1 ms").arg(timeout.count() / 1'000'000);
        waitedFor.push_back(watch);
        fetchStop = stop;
        return fetch;
    }
    void waitForQuiet(const FetchWatch&, std::chrono::nanoseconds quiet,
                      std::chrono::nanoseconds cap, std::stop_token stop) override {
        std::lock_guard lock(mutex);
        steps << QStringLiteral("quiet %1 ms, at most %2 ms")
                     .arg(quiet.count() / 1'000'000)
                     .arg(cap.count() / 1'000'000);
        quietStop = stop;
    }
    bool waitForCopier(const FetchWatch&, std::chrono::nanoseconds, std::chrono::nanoseconds,
                       std::stop_token stop) override {
        std::lock_guard lock(mutex);
        if (copierTakesOver) {
            steps << "copier";
            copierStop = stop;
            if (stop.stop_requested()) {
                return false;
            }
            items = {{{QStringLiteral("text/plain"), copierText}}};
            ++count;
            writer = Writer::another;
            return true;
        }
        return false;
    }
    void restoreUnlessTaken(const FetchWatch& watch, const PasteboardSnapshot& earlier,
                            const QString& pasted, std::function<void(Restored)> done) override {
        Restored restored = Restored::takenWithOther;
        {
            std::lock_guard lock(mutex);
            steps << "decide";
            const auto text = [&] {
                return items.empty() || items.front().empty()
                           ? QString()
                           : QString::fromUtf8(items.front().begin()->second);
            };
            if (writer == Writer::us && count == watch.write) {
                restored = Restored::putBack;
            } else if (writer == Writer::focused) {
                restored = Restored::takenByFocused;
            } else if (text().trimmed() == pasted.trimmed()) {
                restored = Restored::putBackOverCopy;
            }
            if (restored == Restored::putBack || restored == Restored::putBackOverCopy) {
                items = earlier.items;
                ++count;
                ++restores;
            }
            decisions.push_back(restored);
        }
        done(restored);
    }

    Handover handover(const FetchWatch&) override {
        std::lock_guard lock(mutex);
        return handoverReport;
    }

    enum class Writer { us, focused, another };
    // Another client (or the focused application) taking the clipboard.
    void copies(const QByteArray& data, Writer by = Writer::another) {
        std::lock_guard lock(mutex);
        items = {{{QStringLiteral("text/plain"), data}}};
        ++count;
        writer = by;
    }

    std::mutex mutex;
    std::vector<std::map<QString, ClipboardData>> items;
    std::int64_t count = 0;
    Writer writer = Writer::another;
    int restores = 0;
    bool unreadable = false;
    bool refusesWrites = false;
    Fetch fetch = Fetch::byApplication;
    QStringList steps;
    std::vector<FetchWatch> waitedFor;
    std::vector<Restored> decisions;
    Handover handoverReport;
    // A clipboard manager that copies our write before the paste key and takes the clipboard
    // over with `copierText`, unless the wait for it is stopped first.
    bool copierTakesOver = false;
    QByteArray copierText;
    std::stop_token copierStop;
    // What ends the waits for the fetch and for the quiet: the real ones end at once when it
    // is requested.
    std::stop_token fetchStop, quietStop;
};

}  // namespace halvoro::test
