#include "Injector/ChainOrchestrator.h"

#include <QCoreApplication>
#include <QStringList>

#include "Injector/AfterChangedHands.h"
#include "Injector/LandingVerification.h"
#include "Injector/TerminalEmulators.h"
#include "Support/Cancellation.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

using Kind = InjectionStrategyKind;

ZemError accessibilityDeniedError() {
    return {ZemError::Code::accessibilityDenied,
            QCoreApplication::translate("Injector",
                                        "Turn on assistive technologies in your desktop's "
                                        "accessibility settings, then try again."),
            QStringLiteral("AXIsProcessTrustedWithOptions returned false")};
}

}  // namespace

ChainOrchestrator::ChainOrchestrator(std::vector<std::shared_ptr<InjectionStrategy>> strategies,
                                     std::shared_ptr<const StrategyOverrides> overrides,
                                     std::shared_ptr<const AXValueReading> reader,
                                     std::shared_ptr<const AccessibilityAuthorizing> authorizer,
                                     std::uint64_t settleDelayNs, ReportCallback report)
    : overrides_(std::move(overrides)),
      reader_(std::move(reader)),
      authorizer_(std::move(authorizer)),
      settleDelayNs_(settleDelayNs),
      report_(std::move(report)) {
    for (auto& strategy : strategies) {
        const Kind kind = strategy->kind();
        strategies_.try_emplace(kind, std::move(strategy));
    }
}

const std::vector<InjectionStrategyKind>& ChainOrchestrator::defaultChain() {
    static const std::vector<Kind> chain{Kind::keystroke, Kind::clipboardPaste, Kind::fail};
    return chain;
}

const QHash<QString, std::vector<InjectionStrategyKind>>& ChainOrchestrator::builtInChains() {
    static const QHash<QString, std::vector<Kind>> chains = [] {
        const std::vector<Kind> pasteFirst{Kind::clipboardPaste, Kind::keystroke, Kind::fail};
        const std::vector<Kind> pasteOnly{Kind::clipboardPaste, Kind::fail};
        QHash<QString, std::vector<Kind>> table{
            {QStringLiteral("com.apple.Notes"), pasteFirst},
            {QStringLiteral("com.google.Chrome"), pasteFirst},
            {QStringLiteral("com.apple.Terminal"), pasteOnly},
            // The same browser family on this desktop, by desktop-file id.
            {QStringLiteral("google-chrome"), pasteFirst},
            {QStringLiteral("chromium"), pasteFirst},
            {QStringLiteral("chromium-browser"), pasteFirst},
        };
        for (const QString& terminal : TerminalEmulators::ids()) {
            table.insert(terminal, pasteOnly);
        }
        return table;
    }();
    return chains;
}

InjectionOutcome ChainOrchestrator::inject(const QString& text, InjectionStop stop) {
    return run(text, std::nullopt, std::move(stop));
}

InjectionOutcome ChainOrchestrator::injectReplacing(const QString& text,
                                                    std::optional<std::int64_t> replacedLength,
                                                    InjectionStop stop) {
    return run(text, replacedLength, std::move(stop));
}

InjectionOutcome ChainOrchestrator::run(const QString& text,
                                        std::optional<std::int64_t> replacedLength,
                                        InjectionStop stop) {
    if (text.isEmpty()) {
        qCInfo(Log::injector()) << "inject skipped: empty text";
        return InjectionOutcome::succeeded();
    }
    // A check that went unanswered refuses nothing: the keys go out and the landing check,
    // on the accessibility bus of its own, tells what happened.
    if (authorizer_->isTrusted(true) == AccessibilityAuthorizing::Trust::denied) {
        qCCritical(Log::injector()) << "Accessibility denied — no strategy attempted";
        return InjectionOutcome::failed(accessibilityDeniedError());
    }

    // A dictation is checked by the field's length, caret and selection, which a reader can
    // give without transferring a large document: one typed over a selection the read finds
    // is a replacement of it. A replacement the caller names is checked on the whole text.
    const bool replacing = replacedLength.has_value();
    std::optional<QString> beforeValue =
        replacing ? reader_->focusedValue() : std::optional<QString>();
    std::optional<AXValueReading::TextLength> beforeLength =
        replacing ? std::nullopt : reader_->focusedLength();
    const std::optional<QString> bundle = reader_->frontmostBundleID();
    const QString bundleText = bundleOrPlaceholder(bundle);

    std::vector<Kind> chain;
    if (auto overridden = overrides_->chain(bundle)) {
        chain = std::move(*overridden);
    } else if (bundle && builtInChains().contains(*bundle)) {
        chain = builtInChains().value(*bundle);
    } else {
        chain = defaultChain();
    }

    // Set when the call was cancelled after a strategy acted: its verdict is not known.
    bool unjudged = false;
    const auto cancelledAfterActing = [&](Kind kind) {
        unjudged = true;
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("inject cancelled post-side-effect; already in flight via %1")
                   .arg(toRaw(kind));
        return InjectionOutcome::succeeded();
    };
    // A verdict to report once the strategy settled; a cancelled one is not reported.
    struct Judged {
        InjectionOutcome outcome;
        bool reported;
    };
    // Everything after a strategy acted: the field read back until it shows the text, the
    // impostor, something else, or nothing for long enough.
    const auto judge = [&](const InjectionStrategy& strategy, Kind kind) -> Judged {
        if (!cancellableSleep(stop.cancel, settleDelayNs_)) {
            return {cancelledAfterActing(kind), false};
        }
        const std::optional<QString> impostor = strategy.impostor();
        const SpanReader readSpan = [this](std::int64_t start, std::int64_t end) {
            return reader_->focusedText(start, end);
        };
        // Whether the last read found the field's length moved since the one before.
        bool moving = false;
        std::optional<AXValueReading::TextLength> lastLength = beforeLength;
        std::optional<QString> impostorReading;
        const auto verify = [&] {
            if (replacing) {
                return confirmImpostor(
                    verifyReplacementWords(text, impostor, beforeValue, reader_->focusedValue(),
                                           bundle, kind, *replacedLength),
                    impostorReading);
            }
            std::optional<AXValueReading::TextLength> after = reader_->focusedLength();
            moving = after && lastLength && after->characters != lastLength->characters;
            lastLength = after;
            return confirmImpostor(
                verifyWords(text, impostor, beforeLength, after, readSpan, bundle, kind),
                impostorReading);
        };
        Landing landing = verify();
        if (landing.verdict == Landing::Verdict::notSeenYet) {
            // A field still busy with the keys (a browser just started, a large document
            // just loaded) can answer with its old text, or part of ours, for a while: it is
            // read again, a settle delay apart, before the chain gives up on seeing the text.
            // One still filling with them is read as long as it keeps changing.
            qCInfo(Log::injector()).noquote()
                << QStringLiteral("strategy %1 not seen yet — reading the field again bundle=%2")
                       .arg(toRaw(kind), bundleText);
            const int extra = extraReadsForTyping(text, kind);
            int quiet = moving ? 0 : 1;
            for (int read = 0; read < kMaxConfirmReads + extra && quiet <= kConfirmReads + extra &&
                               landing.verdict == Landing::Verdict::notSeenYet;
                 ++read) {
                if (!cancellableSleep(stop.cancel, settleDelayNs_)) {
                    return {cancelledAfterActing(kind), false};
                }
                landing = verify();
                quiet = moving ? 0 : quiet + 1;
            }
        }
        switch (landing.verdict) {
            case Landing::Verdict::impostor:
                // Nothing of ours is in the field, and the user's own text is: removing it
                // or typing ours after it is for the user to decide.
                qCCritical(Log::injector()).noquote()
                    << QStringLiteral(
                           "strategy %1 put the clipboard's earlier content in the field — not "
                           "trying another bundle=%2")
                           .arg(toRaw(kind), bundleText);
                return {landing.outcome, false};
            case Landing::Verdict::landed:
                qCInfo(Log::injector()).noquote()
                    << QStringLiteral("inject succeeded via %1 bundle=%2")
                           .arg(toRaw(kind), bundleText);
                return {InjectionOutcome::succeeded(), true};
            case Landing::Verdict::notSeenYet:
                // The strategy acted: its keys or its paste reached the application, which
                // may simply be slow to show them. Another strategy would put the text in
                // twice.
                qCInfo(Log::injector()).noquote()
                    << QStringLiteral(
                           "strategy %1 acted but the field does not show the text — not "
                           "trying another bundle=%2")
                           .arg(toRaw(kind), bundleText);
                break;
            case Landing::Verdict::undetectable:
                break;
        }
        return {InjectionOutcome::undetectable(bundle), true};
    };
    const auto conclude = [&](const Judged& judged, Kind kind) {
        if (judged.reported && report_) {
            report_(InjectionReport{bundle, kind});
        }
        if (judged.reported && judged.outcome.isUndetectable()) {
            qCInfo(Log::injector()).noquote()
                << QStringLiteral(
                       "inject undetectable via %1 — terminal (avoid double-insert) bundle=%2")
                       .arg(toRaw(kind), bundleText);
        }
        return judged.outcome;
    };
    // Whether a strategy after the chain's element `at` could still act.
    const auto anotherAfter = [&](std::size_t at) {
        for (std::size_t next = at + 1; next < chain.size() && chain[next] != Kind::fail; ++next) {
            if (strategies_.contains(chain[next])) {
                return true;
            }
        }
        return false;
    };
    // A paste whose clipboard another client took before the application had read it all:
    // once it settled, the text may still be typed by the next strategy, once.
    bool typedAfterChangedHands = false;
    const auto afterChangedHands = [&](const InjectionStrategy& strategy, Kind kind,
                                       std::size_t at) {
        const std::optional<ChangedHands> change = strategy.changedHands();
        if (!change || typedAfterChangedHands || !anotherAfter(at)) {
            return AfterChangedHands::leave;
        }
        const ChangedHandsField field{beforeLength, [this] { return reader_->focusedLength(); },
                                      [this](std::int64_t start, std::int64_t end) {
                                          return reader_->focusedText(start, end);
                                      },
                                      bundle};
        const AfterChangedHands next =
            decideAfterChangedHands(*change, text, field, settleDelayNs_, stop.cancel);
        if (next != AfterChangedHands::type) {
            return next;
        }
        // The next strategy is judged from the field as it is now: after the new owner's copy
        // where the application pasted it.
        typedAfterChangedHands = true;
        if (replacing) {
            std::optional<QString> now = reader_->focusedValue();
            if (now != beforeValue) {
                replacedLength = 0;
            }
            beforeValue = std::move(now);
        } else {
            beforeLength = reader_->focusedLength();
        }
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("strategy %1's paste brought no text of ours — trying next bundle=%2")
                   .arg(toRaw(kind), bundleText);
        return AfterChangedHands::type;
    };

    QStringList attempted;
    for (std::size_t at = 0; at < chain.size(); ++at) {
        const Kind kind = chain[at];
        if (kind == Kind::fail) {
            break;
        }
        const auto found = strategies_.find(kind);
        if (found == strategies_.end()) {
            qCCritical(Log::injector()).noquote()
                << QStringLiteral("no strategy registered for %1 — skipping").arg(toRaw(kind));
            continue;
        }
        if (stop.cancel.stop_requested()) {
            return InjectionOutcome::failed(
                {ZemError::Code::injectionFailed,
                 QCoreApplication::translate("Injector",
                                             "Cancelled before text could be inserted."),
                 QStringLiteral("Task.isCancelled true before strategy ") + toRaw(kind)});
        }
        attempted << toRaw(kind);
        InjectionStrategy& strategy = *found->second;
        std::optional<StrategyRefusal> refusal = strategy.inject(text, stop);
        if (refusal && !refusal->partialInsertion) {
            qCCritical(Log::injector()).noquote()
                << QStringLiteral("strategy %1 refused: %2 — trying next")
                       .arg(toRaw(kind), refusal->debugDetail);
            continue;
        }
        // The strategy acted, in part at least: it hears the chain's verdict once, and lets
        // go of whatever it still holds for the application (a paste's clipboard). Cancelled
        // before a verdict, it holds on as for one the field could not show: the application
        // may still be reading what it was given.
        Judged judged{InjectionOutcome::succeeded(), false};
        if (refusal) {
            qCCritical(Log::injector()).noquote()
                << QStringLiteral("strategy %1 stopped part-way: %2 — not trying another")
                       .arg(toRaw(kind), refusal->debugDetail);
            judged.outcome = InjectionOutcome::failed(std::move(*refusal));
        } else {
            judged = judge(strategy, kind);
        }
        strategy.settle(unjudged ? InjectionOutcome::undetectable(bundle) : judged.outcome,
                        stop.quit);
        if (!refusal && !judged.outcome.isSucceeded()) {
            switch (afterChangedHands(strategy, kind, at)) {
                case AfterChangedHands::type:
                    continue;
                case AfterChangedHands::landed:
                    judged = {InjectionOutcome::succeeded(), true};
                    break;
                case AfterChangedHands::leave:
                    break;
            }
        }
        return conclude(judged, kind);
    }

    return InjectionOutcome::failed(
        {ZemError::Code::injectionFailed,
         QCoreApplication::translate("Injector",
                                     "Couldn't insert the text into the focused field."),
         QStringLiteral("all strategies failed [") + attempted.join(QStringLiteral("→")) +
             QStringLiteral("] bundle=") + bundleText});
}

}  // namespace halvoro
