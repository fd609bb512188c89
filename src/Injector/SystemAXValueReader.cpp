/*
 * Reads and edits the front application's focused text field through the AT-SPI client. Each call
 * asks the X server for the active window's process and window, then runs a callback on the
 * focused element inside AtspiClient::withFocusedElement, and the callback's outcome comes back
 * through a shared_ptr. A read counts only when the call finished and an element was present.
 * setSelectedText turns a missing element, a refusal or a busy client into a ZemError, but treats
 * an unanswered or timed-out edit as done.
 */
#include "Injector/SystemAXValueReader.h"

#include <QCoreApplication>
#include <memory>
#include <utility>

#include "Platform/AtspiClient.h"
#include "Platform/X11ActiveWindow.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

// The front application's process and window, as the reader is asked for them.
struct Front {
    std::optional<std::int64_t> pid;
    std::optional<std::uint64_t> window;
};

// Both fields stay empty when X11ActiveWindow::query finds no active window.
Front front() {
    const auto window = X11ActiveWindow::query();
    return window ? Front{window->pid, window->window} : Front{};
}

// Runs `read` on the focused element and returns its optional result, so each reader keeps its own
// return type. The result lives in a shared_ptr that the by-value lambda writes into and the
// caller reads afterwards. It stays empty when no element is present, because *result keeps its
// default, and the caller gets none too when the call did not finish.
template <typename Read>
auto readFocused(Read read) -> decltype(read(std::declval<AtspiClient::Element&>())) {
    using Value = decltype(read(std::declval<AtspiClient::Element&>()));
    auto result = std::make_shared<Value>();
    const Front target = front();
    const auto call = AtspiClient::instance().withFocusedElement(
        target.pid, AtspiClient::Kind::read,
        [result, read](AtspiClient::Element& element) {
            if (element.present()) {
                *result = read(element);
            }
        },
        target.window);
    return call == AtspiClient::Call::finished ? *result : std::nullopt;
}

// Pairs a fixed, translated message for the user with `detail`, which carries the technical cause.
ZemError refused(QString detail) {
    return {
        ZemError::Code::accessibilitySetValueRefused,
        QCoreApplication::translate("Injector", "Couldn't insert the text into the focused field."),
        std::move(detail)};
}

// A value status of -1 marks the case where the value could not be read, so no set-value was
// tried.
QString refusedDetail(int selectionStatus, int valueStatus) {
    return QStringLiteral("AX set-value refused (selectedText status %1, value status %2)")
        .arg(selectionStatus)
        .arg(valueStatus);
}

}  // namespace

std::optional<QString> SystemAXValueReader::focusedValue() const {
    return readFocused([](AtspiClient::Element& element) { return element.text(); });
}

std::optional<QString> SystemAXValueReader::selectedText() const {
    return readFocused([](AtspiClient::Element& element) { return element.selectedText(); });
}

std::optional<AXValueReading::TextLength> SystemAXValueReader::focusedLength() const {
    return readFocused([](AtspiClient::Element& element) { return element.length(); });
}

// Only the span's text and object are kept, copied into this interface's TextSpan.
std::optional<AXValueReading::TextSpan> SystemAXValueReader::focusedText(std::int64_t start,
                                                                         std::int64_t end) const {
    const auto span = readFocused(
        [start, end](AtspiClient::Element& element) { return element.span(start, end); });
    return span ? std::optional<TextSpan>(TextSpan{span->text, span->object}) : std::nullopt;
}

// Asks the X server directly, since only the application ID is needed. The result is empty when
// there is no active window or that window has no ID.
std::optional<QString> SystemAXValueReader::frontmostBundleID() const {
    const auto window = X11ActiveWindow::query();
    return window ? window->applicationID() : std::nullopt;
}

// Tries replaceSelection first, where status 0 means done. On a refusal it reads the whole value
// and sets value plus text. Example: a value of "abc" with a refused replace of "d" becomes
// setText("abcd").
std::optional<ZemError> SystemAXValueReader::setSelectedText(const QString& text) const {
    auto result = std::make_shared<std::optional<ZemError>>();
    const Front target = front();
    const auto call = AtspiClient::instance().withFocusedElement(
        target.pid, AtspiClient::Kind::write,
        [result, text](AtspiClient::Element& element) {
            if (!element.present()) {
                *result = refused(QStringLiteral("AX has no focused element (status %1)")
                                      .arg(element.lookupStatus()));
                return;
            }
            const int selectionStatus = element.replaceSelection(text);
            if (selectionStatus == 0) {
                return;
            }
            if (selectionStatus == AtspiClient::Element::kNoReply) {
                // Unanswered, it may still land: counted as done, so that the chain reads
                // the field back before it tries anything else and never inserts twice.
                qCWarning(Log::injector()) << "AX set-value got no reply; it may still land";
                return;
            }
            // Appending needs the current value; without it we would wipe the user's text.
            const std::optional<QString> value = element.text();
            if (!value) {
                *result = refused(refusedDetail(selectionStatus, -1));
                return;
            }
            // Appends at the end of the field wherever the caret is.
            const int valueStatus = element.setText(*value + text);
            if (valueStatus == AtspiClient::Element::kNoReply) {
                qCWarning(Log::injector()) << "AX set-value got no reply; it may still land";
                return;
            }
            // Any other nonzero status is a refusal, reported with both statuses.
            if (valueStatus != 0) {
                *result = refused(refusedDetail(selectionStatus, valueStatus));
            }
        },
        target.window);
    // *result is read only for a finished call; after a timeout it is not consulted.
    switch (call) {
        case AtspiClient::Call::finished:
            return *result;
        case AtspiClient::Call::timedOut:
            // Like an unanswered edit: it may still land.
            qCWarning(Log::injector()) << "AX set-value timed out; it may still land";
            return std::nullopt;
        // A busy client made no call, so this falls through to the refusal below.
        case AtspiClient::Call::busy:
            break;
    }
    return refused(QStringLiteral("AX call not made (an earlier call is still unanswered)"));
}

}  // namespace halvoro
