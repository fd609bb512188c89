#include "Injector/KeystrokeInjector.h"

#include <QCoreApplication>
#include <chrono>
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

std::optional<ZemError> KeystrokeInjector::inject(const QString& text, std::stop_token) {
    postKeystrokes(text);
    return std::nullopt;
}

std::vector<KeyEvent> KeystrokeInjector::makeEvents(const QString& text) {
    std::vector<KeyEvent> events;
    events.reserve(static_cast<std::size_t>(text.size()) * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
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

void KeystrokeInjector::postKeystrokes(const QString& text) {
    const std::unique_ptr<KeyEventPosting::Source> source = eventPoster_->openSource();
    if (!source) {
        qCCritical(Log::injector()) << "CGEventSource(.hidSystemState) returned nil";
        return;
    }
    const std::vector<KeyEvent> events = makeEvents(text);
    for (std::size_t i = 0; i + 1 < events.size(); i += 2) {
        source->post(events[i]);
        // Not cancellable: a key that went down always comes up, and a text already being
        // typed is typed whole.
        std::this_thread::sleep_for(std::chrono::nanoseconds(interEventDelayNs_));
        source->post(events[i + 1]);
    }
}

InjectionOutcome KeystrokeInjector::Standalone::inject(const QString& text, std::stop_token stop) {
    KeystrokeInjector& k = owner_;
    if (text.isEmpty()) {
        qCInfo(Log::injector()) << "inject skipped: empty text";
        return InjectionOutcome::succeeded();
    }
    if (!k.authorizer_->isTrusted(true)) {
        qCCritical(Log::injector()) << "Accessibility denied — keystrokes NOT posted";
        return InjectionOutcome::failed(
            {ZemError::Code::accessibilityDenied,
             QCoreApplication::translate(
                 "Injector",
                 "Enable Accessibility for Halvoro in System Settings, then try again."),
             QStringLiteral("AXIsProcessTrustedWithOptions returned false")});
    }
    const std::optional<QString> before = k.reader_->focusedValue();
    const std::optional<QString> bundle = k.reader_->frontmostBundleID();
    if (stop.stop_requested()) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("inject cancelled before post bundle=%1")
                   .arg(bundleOrPlaceholder(bundle));
        return InjectionOutcome::failed(
            {ZemError::Code::injectionFailed,
             QCoreApplication::translate("Injector", "Cancelled before text could be inserted."),
             QStringLiteral("Task.isCancelled true at pre-post check")});
    }
    k.postKeystrokes(text);
    if (!cancellableSleep(stop, k.settleDelayNs_)) {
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
