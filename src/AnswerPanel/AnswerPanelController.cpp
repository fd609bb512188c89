/*
 * Owns the answer panel window and its model, and turns the owner's calls (begin, appendToken,
 * finishStreaming, showError, hide) into panel states through `apply`, which hides the window or
 * shows and places it. Copy, insert and close requests come back from the panel as signals.
 * Copying or inserting the answer needs its plain text, which `withPlainText` makes once per
 * answer on a worker thread and caches in `plain_`, queueing callers until it arrives. An event
 * filter on the panel updates the content scale on each resize and, for a user's resize, saves the
 * size once resize events stop for `liveResizeQuiet`.
 */
#include "AnswerPanel/AnswerPanelController.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>

#include "AnswerPanel/AnswerMarkdown.h"
#include "AnswerPanel/AnswerPanelPlacement.h"
#include "AnswerPanel/AnswerPanelView.h"
#include "Platform/DesktopScreens.h"
#include "Platform/FloatingWindow.h"
#include "Support/AnswerPanelLayout.h"
#include "Support/AppPreferences.h"
#include "Support/Graphemes.h"
#include "Support/HalvoroTheme/SystemAppearance.h"
#include "Support/Log.h"
#include "Support/WorkerTask.h"

namespace halvoro {

namespace {

QSize pixels(QSizeF size) {
    // Rounds each side to the nearest whole pixel.
    return size.toSize();
}

}  // namespace

AnswerPanelController::AnswerPanelController(std::function<void(const QString&)> onInsert,
                                             std::function<void()> onClose,
                                             Dependencies dependencies)
    : screens_(dependencies.screens),
      defaults_(dependencies.defaults),
      appearance_(dependencies.appearance != nullptr ? dependencies.appearance
                                                     : &SystemAppearance::shared()),
      onInsert_(std::move(onInsert)),
      onClose_(std::move(onClose)),
      liveResize_(dependencies.makeTimer()) {
    // The window opens at the saved size, and the content scale comes from that same size, so
    // content fits before any resize event arrives.
    const QSizeF saved = AppPreferences::answerPanelSize(defaults_);
    panel_ = std::make_unique<AnswerPanelView>(model_);
    FloatingWindow::configurePanel(*panel_);
    panel_->setWindowTitle(tr("Halvoro Answer"));
    panel_->setMinimumSize(pixels(AnswerPanelLayout::minimumSize));
    panel_->setMaximumSize(pixels(AnswerPanelLayout::maximumSize));
    panel_->resize(pixels(saved));
    model_.setScale(AnswerPanelLayout::contentScale(saved.width(), saved.height()));
    panel_->installEventFilter(this);

    connect(panel_.get(), &AnswerPanelView::copyRequested, this,
            &AnswerPanelController::copyAnswer);
    connect(panel_.get(), &AnswerPanelView::copyQuestionRequested, this,
            &AnswerPanelController::copyQuestion);
    connect(panel_.get(), &AnswerPanelView::insertRequested, this, &AnswerPanelController::insert);
    connect(panel_.get(), &AnswerPanelView::closeRequested, this, &AnswerPanelController::close);
    // The size is saved once the resize events of the user's gesture have stopped.
    connect(panel_.get(), &AnswerPanelView::userResizeStarted, this,
            [this] { userResizing_ = true; });
    // The desktop answers asynchronously, and its look may change while a panel is shown:
    // "auto" follows it there too.
    connect(appearance_, &SystemAppearance::schemeChanged, this, [this] {
        // Only a visible panel re-resolves; a hidden one picks up the scheme at the next `begin`.
        if (model_.state().isVisible()) {
            resolveAppearance();
        }
    });
}

AnswerPanelController::~AnswerPanelController() {
    panel_->removeEventFilter(this);
}

void AnswerPanelController::begin(const QString& question) {
    plain_ = PlainText{};  // the last answer's, which may be megabytes
    model_.setQuestion(question);
    // Our own resize below is not the user's: it must never be saved.
    userResizing_ = false;
    // Stops a save timer still running from an earlier gesture, so this programmatic size is never
    // written back.
    liveResize_->cancel();
    const QSizeF saved = AppPreferences::answerPanelSize(defaults_);
    // Resizing only on a change avoids a resize event, and the scale update it brings, when the
    // size is already right.
    if (panel_->size() != pixels(saved)) {
        panel_->resize(pixels(saved));
    }
    model_.setScale(AnswerPanelLayout::contentScale(saved.width(), saved.height()));
    resolveAppearance();
    // Each question starts with an empty streaming answer.
    apply(AnswerPanelState::streaming(QString()));
}

void AnswerPanelController::resolveAppearance() {
    model_.setResolved(resolveAnswerAppearance(AppPreferences::answerPanelAppearance(defaults_),
                                               appearance_->isDark()));
}

void AnswerPanelController::appendToken(const QString& token) {
    // appending(token) equals the current state unless it is streaming, not cut, and the
    // token is not empty; the text grows in place instead of being copied per token.
    if (model_.appendToStream(token)) {
        show(model_.state().description());
    }
}

void AnswerPanelController::finishStreaming() {
    apply(model_.state().finished());
    // Plain text is prepared only when finishing leads to the displaying state.
    if (model_.state().kind() == AnswerPanelState::Case::displaying) {
        withPlainText({});  // ready before the user asks for it, most often
    }
}

void AnswerPanelController::showError(const QString& message) {
    apply(AnswerPanelState::error(message));
}

void AnswerPanelController::hide() {
    apply(AnswerPanelState::hidden());
}

void AnswerPanelController::apply(AnswerPanelState state) {
    model_.setState(std::move(state));
    if (!model_.state().isVisible()) {
        panel_->hide();
        qCInfo(Log::answerPanel()) << "Answer panel hidden";
        return;
    }
    show(model_.state().description());
}

void AnswerPanelController::show(const QString& description) {
    // Placing happens only as the panel becomes visible, so a panel the user moved stays put while
    // the answer streams.
    if (!panel_->isVisible()) {
        place();
    }
    FloatingWindow::orderFront(*panel_, FloatingWindow::PanelState::skipTaskbar |
                                            FloatingWindow::PanelState::skipPager |
                                            FloatingWindow::PanelState::sticky);
    qCInfo(Log::answerPanel()).noquote() << QStringLiteral("Answer panel -> %1").arg(description);
}

void AnswerPanelController::place() {
    const std::vector<QRectF> frames = screens_.visibleFrames();
    // Falls back to the first visible frame when there is no main one; with no screens at all, the
    // panel is not moved.
    std::optional<QRectF> target = screens_.mainVisibleFrame();
    if (!target) {
        if (frames.empty()) {
            return;
        }
        target = frames.front();
    }
    const QRectF frame =
        AnswerPanelPlacement::screenFrame(screens_.mouseLocation(), frames, *target);
    screens_.moveWindow(*panel_, AnswerPanelPlacement::centeredOrigin(frame, panel_->size()));
}

void AnswerPanelController::copyAnswer() {
    withPlainText([](const QString& plain) {
        // An empty plain text copies nothing and leaves the clipboard as it was.
        if (plain.isEmpty()) {
            return;
        }
        QGuiApplication::clipboard()->setText(plain);
        // The log counts grapheme clusters, not UTF-16 units.
        qCInfo(Log::answerPanel()).noquote()
            << QStringLiteral("Answer copied (%1 chars)").arg(Graphemes::count(plain));
    });
}

void AnswerPanelController::copyQuestion() {
    const QString& question = model_.question();
    if (question.isEmpty()) {
        return;
    }
    QGuiApplication::clipboard()->setText(question);
    qCInfo(Log::answerPanel()).noquote()
        << QStringLiteral("Question copied (%1 chars)").arg(Graphemes::count(question));
}

void AnswerPanelController::insert() {
    withPlainText([this](const QString& plain) {
        if (plain.isEmpty()) {
            return;
        }
        // Hiding first changes the state's answer text, so `plainTextMade` skips any actions
        // queued after this one.
        apply(AnswerPanelState::hidden());
        if (onInsert_) {
            onInsert_(plain);
        }
    });
}

// The plain text of a megabyte of Markdown takes a second to make: never on this thread.
void AnswerPanelController::withPlainText(std::function<void(const QString&)> use) {
    const QString& answer = model_.state().answerText();
    // The cache is keyed by the answer text itself: a new answer resets it and drops the actions
    // still waiting for the old one.
    if (plain_.answer != answer) {
        plain_ = PlainText{answer, std::nullopt, false, {}};
    }
    // A cached result runs the action at once; an empty `use`, as from finishStreaming, only
    // starts the work.
    if (plain_.text) {
        if (use) {
            use(*plain_.text);
        }
        return;
    }
    if (use) {
        plain_.waiting.push_back(std::move(use));
    }
    // Only one worker job runs per answer; later callers just wait in `waiting`.
    if (plain_.making) {
        return;
    }
    plain_.making = true;
    // The answer is captured by value in both lambdas, so the worker never reads the model and the
    // result names the answer it was made for.
    runOnWorker<QString>(
        this, [answer] { return AnswerMarkdown::markdownPlainText(answer); },
        [this, answer](const QString& plain) { plainTextMade(answer, plain); });
}

void AnswerPanelController::plainTextMade(const QString& answer, const QString& plain) {
    if (plain_.answer != answer) {
        return;  // made for an answer that a newer one replaced
    }
    plain_.making = false;
    plain_.text = plain;
    // Taking the list out before running it means a callback that calls withPlainText again finds
    // the text cached, instead of appending to the list being walked.
    std::vector<std::function<void(const QString&)>> waiting = std::exchange(plain_.waiting, {});
    for (const auto& use : waiting) {
        // An action that hid the answer (Insert) ends the ones after it.
        if (model_.state().answerText() != answer) {
            return;
        }
        use(plain);
    }
}

void AnswerPanelController::close() {
    apply(AnswerPanelState::hidden());
    if (onClose_) {
        onClose_();
    }
}

bool AnswerPanelController::eventFilter(QObject* watched, QEvent* event) {
    // Every resize, the program's or the user's, updates the scale; only during a user's gesture
    // is the save timer started.
    if (watched == panel_.get() && event->type() == QEvent::Resize) {
        const QSize size = panel_->size();
        const double scale = AnswerPanelLayout::contentScale(size.width(), size.height());
        if (scale != model_.scale()) {
            model_.setScale(scale);
        }
        if (userResizing_) {
            // Each resize event starts the timer again, so `endLiveResize` runs once the events
            // pause for `liveResizeQuiet`.
            liveResize_->start(liveResizeQuiet, [this] { endLiveResize(); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void AnswerPanelController::endLiveResize() {
    // A `begin` during the gesture has cleared the flag, so its programmatic size is never saved.
    if (!userResizing_) {
        return;
    }
    userResizing_ = false;
    const QSize size = panel_->size();
    AppPreferences::setAnswerPanelSize(size.width(), size.height(), defaults_);
}

}  // namespace halvoro
