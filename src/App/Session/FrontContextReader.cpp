/*
 * Records which application is in front at the press, and for an Ask dictation its selected text,
 * into the session's values. Our own active window is read at once on the main thread; any other
 * goes through the platform reader on a worker, and a serial number drops answers from reads that
 * a newer press replaced. The worker's answer and routeWhenRead share contextPending_ and
 * routeWaiting_, so exactly one of three paths calls route_: routeWhenRead itself when the read is
 * already in, the answer when routing is waiting, or the timer when the answer is late.
 */
#include "App/Session/FrontContextReader.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <chrono>

#include "App/Session/SessionServices.h"
#include "App/Session/SessionText.h"
#include "App/Session/SessionValues.h"
#include "Injector/AXValueReading.h"
#include "Support/Log.h"
#include "Support/WorkerTask.h"

namespace halvoro {

using SessionText::nonEmpty;

namespace {

// The selection of our own focused text editor, read on the main thread.
std::optional<QString> ownSelection() {
    // Only Qt line, rich-text and plain-text editors are read; any other focused widget gives no
    // selection.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        return nonEmpty(line->selectedText());
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        // QTextCursor reports line breaks as U+2029, so they are turned into '\n' before the text
        // is used.
        return nonEmpty(text->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        return nonEmpty(
            plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
    }
    return std::nullopt;
}

struct FrontContext {
    std::optional<QString> bundleID;
    std::optional<QString> selection;
};

}  // namespace

FrontContextReader::FrontContextReader(const SessionServices& services, SessionValues& values,
                                       std::function<void()> route,
                                       std::unique_ptr<PanelTimer> wait)
    : services_(services),
      values_(values),
      route_(std::move(route)),
      frontContextWait_(std::move(wait)) {}

void FrontContextReader::readFrontContext(bool wantSelection) {
    // Each read gets a new serial, and any earlier wait is dropped, so only the newest press can
    // apply values or route.
    const std::uint64_t serial = ++contextSerial_;
    routeWaiting_ = false;
    frontContextWait_->cancel();
    auto apply = [this, wantSelection](const FrontContext& context) {
        values_.sessionBundleID = context.bundleID;
        if (wantSelection) {
            values_.selectionTruncated =
                context.selection && context.selection->size() > SelectionSnapshot::maxTextUTF16;
            values_.assistSelection = SelectionSnapshot::make(context.selection, context.bundleID);
        } else {
            values_.selectionTruncated = false;
            values_.assistSelection = {};
        }
    };
    if (QApplication::activeWindow() != nullptr) {
        // With our own window in front, the desktop file name stands in as the bundle ID, and an
        // empty one becomes none.
        apply({nonEmpty(QGuiApplication::desktopFileName()),
               wantSelection ? ownSelection() : std::nullopt});
        contextPending_ = false;
        return;
    }
    if (!services_.frontReader) {
        // Without a platform reader, the values are cleared: no bundle ID and no selection.
        apply({});
        contextPending_ = false;
        return;
    }
    contextPending_ = true;
    // The selection is cleared before the worker starts, so routing that stops waiting never sees
    // the previous press's selection. The bundle ID is left as the caller set it.
    values_.assistSelection = {};
    values_.selectionTruncated = false;
    runOnWorker<FrontContext>(
        this,
        [reader = services_.frontReader, wantSelection] {
            FrontContext context;
            context.bundleID = reader->frontmostBundleID();
            if (wantSelection) {
                context.selection = reader->selectedText();
            }
            return context;
        },
        [this, serial, apply](FrontContext context) {
            // Dropped when a newer read has started, or when the wait timed out and routed
            // already, which cleared contextPending_.
            if (serial != contextSerial_ || !contextPending_) {
                return;
            }
            apply(context);
            contextPending_ = false;
            // The answer routes only when routeWhenRead is already waiting. Otherwise
            // routeWhenRead will later find contextPending_ false and route at once.
            if (routeWaiting_) {
                frontContextWait_->cancel();
                routeWaiting_ = false;
                route_();
            }
        });
}

void FrontContextReader::routeWhenRead() {
    if (contextPending_) {
        routeWaiting_ = true;
        // The wait lasts at most frontContextWaitMs, 1,500 ms. After that, routing uses the values
        // already set, and clearing contextPending_ makes the late answer be dropped.
        frontContextWait_->start(std::chrono::milliseconds(frontContextWaitMs), [this] {
            if (!routeWaiting_) {
                return;
            }
            qCWarning(Log::app()) << "front application read did not answer; routing without it";
            contextPending_ = false;
            routeWaiting_ = false;
            route_();
        });
        return;
    }
    route_();
}

// contextPending_ stays set, so a late answer still applies its values but finds no route waiting.
void FrontContextReader::cancelWait() {
    frontContextWait_->cancel();
    routeWaiting_ = false;
}

}  // namespace halvoro
