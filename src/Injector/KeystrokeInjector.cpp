/*
 * Types a text into the front application as one key-down and one key-up per code point. inject()
 * screens out control characters, then postKeystrokes() builds the events with makeEvents() and
 * posts them burst by burst through one source, and refusalFor() turns how far that got into a
 * refusal. Standalone wraps the same path with a permission check, a field read before and after,
 * and a settle delay.
 */
#include "Injector/KeystrokeInjector.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <span>
#include <thread>

#include "Injector/LandingVerification.h"
#include "Support/Cancellation.h"
#include "Support/Log.h"

namespace halvoro {

KeystrokeInjector::KeystrokeInjector(std::shared_ptr<const AXValueReading> reader,
                                     std::shared_ptr<const AccessibilityAuthorizing> authorizer,
                                     std::uint64_t settleDelayNs, std::uint64_t interEventDelayNs,
                                     std::shared_ptr<KeyEventPosting> eventPoster)
    : reader_(std::move(reader)),
      authorizer_(std::move(authorizer)),
      settleDelayNs_(settleDelayNs),
      interEventDelayNs_(interEventDelayNs),
      eventPoster_(std::move(eventPoster)) {}

namespace {

// Formats a character for logs: 0x1b gives "U+001B". The width of 4 pads with zeros, and toUpper
// raises the hex digits.
QString codePoint(char32_t c) {
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

// Why typing stopped, or none when the whole text went out (or nothing could be typed,
// which the chain's verification then finds).
std::optional<StrategyRefusal> refusalFor(const KeystrokeInjector::Typing& typing) {
    using Burst = KeyEventPosting::Burst;
    // No refusal when there was no keyboard or every burst posted. With no source, the chain's
    // landing check then finds that nothing landed.
    if (!typing.opened || typing.stop == Burst::posted) {
        return std::nullopt;
    }
    const QString why = typing.stop == Burst::modifierHeld
                            ? QStringLiteral("a modifier key stayed held")
                            : QStringLiteral("a character has no key");
    const QString detail = QStringLiteral("%1; typed %2 of %3 characters")
                               .arg(why)
                               .arg(typing.typed)
                               .arg(typing.total);
    // A stop before any character went in leaves the field untouched, so another strategy may try;
    // after that, none may. Example: 100 characters, with the second burst held by a modifier,
    // gives "typed 32 of 100 characters" as a partial insertion.
    return typing.typed == 0 ? strategyRefusal(detail) : partialInsertion(detail);
}

}  // namespace

std::optional<char32_t> KeystrokeInjector::firstControlCharacter(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Checks UTF-16 units against C0 codes, DEL and C1 codes. Surrogate units lie far above
        // these ranges, so characters outside the basic plane never match.
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f)) {
            return u;
        }
    }
    return std::nullopt;
}

std::optional<StrategyRefusal> KeystrokeInjector::inject(const QString& text, InjectionStop) {
    if (const auto control = firstControlCharacter(text)) {
        return strategyRefusal(
            QStringLiteral("text holds control character %1; typing it would press a key")
                .arg(codePoint(*control)));
    }
    return refusalFor(postKeystrokes(text));
}

std::vector<KeyEvent> KeystrokeInjector::makeEvents(const QString& text) {
    std::vector<KeyEvent> events;
    events.reserve(static_cast<std::size_t>(text.size()) * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A valid pair becomes one code point and one key press. D83D DE00 yields U+1F600 down and
        // then up, and the low half is skipped.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            qCCritical(Log::injector()) << "CGEvent(keyboardEventSource:) returned nil";
            return {};
        }
        events.push_back({c, true});
        events.push_back({c, false});
    }
    return events;
}

KeystrokeInjector::Typing KeystrokeInjector::postKeystrokes(const QString& text) {
    const std::vector<KeyEvent> events = makeEvents(text);
    // Counts code points, not UTF-16 units. An empty event list gives a total of 0.
    Typing typing{0, events.size() / 2};
    // One source for the whole text keeps any other text from being typed in between. Its
    // destruction on return puts back what it changed.
    const std::unique_ptr<KeyEventPosting::Source> source = eventPoster_->openSource(events);
    if (!source) {
        qCCritical(Log::injector()) << "CGEventSource(.hidSystemState) returned nil";
        typing.opened = false;
        return typing;
    }
    // Not cancellable: a text already being typed is typed whole.
    const std::span<const KeyEvent> all(events);
    // With 64 events per burst and two events per character, a burst never splits a key-down from
    // its key-up. A 100-character text goes out as 64, 64, 64 and 8 events.
    for (std::size_t at = 0; at < all.size(); at += kBurstEvents) {
        // The delay falls between bursts only. The default of 0 posts them back to back.
        if (at > 0 && interEventDelayNs_ > 0) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(interEventDelayNs_));
        }
        const auto burst = all.subspan(at, std::min(kBurstEvents, all.size() - at));
        typing.stop = source->post(burst);
        if (typing.stop != KeyEventPosting::Burst::posted) {
            qCCritical(Log::injector()).noquote()
                << QStringLiteral("typing stopped after %1 of %2 characters")
                       .arg(typing.typed)
                       .arg(typing.total);
            return typing;
        }
        // Counted only after a burst posted in full, since a failed burst posts nothing.
        typing.typed += burst.size() / 2;
    }
    return typing;
}

InjectionOutcome KeystrokeInjector::Standalone::inject(const QString& text, InjectionStop stop) {
    KeystrokeInjector& k = owner_;
    if (text.isEmpty()) {
        qCInfo(Log::injector()) << "inject skipped: empty text";
        return InjectionOutcome::succeeded();
    }
    // Only a refusal stops the keys; an unanswered check leaves it to the landing read.
    if (k.authorizer_->isTrusted(true) == AccessibilityAuthorizing::Trust::denied) {
        qCCritical(Log::injector()) << "Accessibility denied — keystrokes NOT posted";
        return InjectionOutcome::failed(
            {ZemError::Code::accessibilityDenied,
             QCoreApplication::translate("Injector",
                                         "Turn on assistive technologies in your desktop's "
                                         "accessibility settings, then try again."),
             QStringLiteral("AXIsProcessTrustedWithOptions returned false")});
    }
    // Read before posting, so the landing check can compare the field before and after.
    const std::optional<QString> before = k.reader_->focusedValue();
    const std::optional<QString> bundle = k.reader_->frontmostBundleID();
    // This is the last point where a cancel prevents typing. Past it, the text goes out whole.
    if (stop.cancel.stop_requested()) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("inject cancelled before post bundle=%1")
                   .arg(bundleOrPlaceholder(bundle));
        return InjectionOutcome::failed(
            {ZemError::Code::injectionFailed,
             QCoreApplication::translate("Injector", "Cancelled before text could be inserted."),
             QStringLiteral("Task.isCancelled true at pre-post check")});
    }
    // As a standalone injector there is no next strategy, so any refusal, partial or not, becomes
    // a failure with the injection-failed code.
    if (const auto refusal = k.inject(text, stop)) {
        qCCritical(Log::injector()).noquote()
            << QStringLiteral("keystrokes refused: %1").arg(refusal->debugDetail);
        return InjectionOutcome::failed(
            {ZemError::Code::injectionFailed, refusal->userMessage, refusal->debugDetail});
    }
    // A cancel during the settle delay skips the landing check and reports success, since the keys
    // already went out.
    if (!cancellableSleep(stop.cancel, k.settleDelayNs_)) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("inject cancelled post-post; keystrokes already in flight bundle=%1")
                   .arg(bundleOrPlaceholder(bundle));
        return InjectionOutcome::succeeded();
    }
    const std::optional<QString> after = k.reader_->focusedValue();
    return verifyLanding(text, before, after, bundle, InjectionStrategyKind::keystroke,
                         std::nullopt);
}

}  // namespace halvoro
