/*
 * Drives the indicator window from states. set writes the state into the model first, so the view
 * relays itself out for it, then adjusts the model fields that state needs. It fits the window to
 * the view's size hint, places it on the screen under the pointer and orders it front. The hidden
 * state resets those fields and only hides the window. One auto-hide timer is cancelled on every
 * set, so only the last notice or error can hide the window.
 */
#include "Indicator/IndicatorController.h"

#include "Indicator/IndicatorPlacement.h"
#include "Indicator/IndicatorView.h"
#include "Platform/DesktopScreens.h"
#include "Platform/FloatingWindow.h"
#include "Support/AppPreferences.h"
#include "Support/Log.h"

namespace halvoro {

IndicatorController::IndicatorController(std::function<void()> onCancel,
                                         std::function<void()> onFinish, Dependencies dependencies)
    : screens_(dependencies.screens),
      defaults_(dependencies.defaults),
      autoHide_(dependencies.makeTimer()) {
    model_.onCancel = std::move(onCancel);
    model_.onFinish = std::move(onFinish);
    panel_ = std::make_unique<IndicatorView>(model_);
    FloatingWindow::configureIndicator(*panel_);
    panel_->setWindowTitle(QStringLiteral("Halvoro"));
    // A hidden state gives a 0 × 0 size hint; the window gets at least 1 × 1.
    panel_->resize(panel_->sizeHint().expandedTo(QSize(1, 1)));
}

IndicatorController::~IndicatorController() = default;

void IndicatorController::set(const IndicatorState& state) {
    // Cancelled for every state, so an earlier timer cannot hide a later state.
    autoHide_->cancel();
    model_.setState(state);
    switch (state.kind) {
        case IndicatorState::Case::hidden:
            panel_->hide();
            // Returns before fit and place, so the window keeps its last size and position while
            // hidden.
            model_.setLevel(0);
            model_.setTranscript(QString());
            model_.setModeLabel(QString());
            model_.setAccentFinish(false);
            qCInfo(Log::indicator()) << "Indicator hidden";
            return;
        case IndicatorState::Case::recording:
            model_.setTranscript(QString());
            model_.setWaveformStyle(AppPreferences::waveformStyle(defaults_));
            break;
        case IndicatorState::Case::processing:
            break;
        case IndicatorState::Case::notice:
        case IndicatorState::Case::error:
            model_.setModeLabel(QString());
            // The timer calls set(hidden), which runs this switch again and hides the window.
            autoHide_->start(autoHideDelay, [this] { set(IndicatorState::hidden()); });
            break;
    }
    fit();
    place();
    FloatingWindow::orderFront(*panel_);
    qCInfo(Log::indicator()).noquote()
        << QStringLiteral("Indicator -> %1").arg(state.description());
}

void IndicatorController::setLevel(float level) {
    model_.setLevel(level);
}

void IndicatorController::setTranscript(const QString& text) {
    model_.setTranscript(text);
}

void IndicatorController::setModeLabel(const QString& label) {
    model_.setModeLabel(label);
    // The label arrives right after recording was set and widens the pill; a panel kept at
    // the earlier size would cut the pill off, finish button and all. It grows about its
    // centre instead, without following the pointer.
    if (!panel_->isVisible()) {
        return;
    }
    const QSize size = panel_->sizeHint();
    // A 0 × 0 hint, which hidden gives, or an unchanged size leaves the window as it is.
    if (size.width() <= 0 || size.height() <= 0 || size == panel_->size()) {
        return;
    }
    const QRectF before = screens_.windowFrame(*panel_);
    panel_->resize(size);
    // Example: centre x 500 and a new width of 300 give origin x 350, with the top coordinate
    // unchanged.
    QPointF origin(before.center().x() - size.width() / 2.0, before.top());
    // Near a screen's edge the wider panel would reach past it.
    if (const std::optional<QRectF> frame = visibleFrameAt(before.center())) {
        origin = IndicatorPlacement::clampedOrigin(origin, QSizeF(size), *frame);
    }
    screens_.moveWindow(*panel_, origin);
    FloatingWindow::setInputRegion(*panel_, QRegion(panel_->pillRect()));
}

void IndicatorController::fit() {
    const QSize size = panel_->sizeHint();
    // A hidden state's 0 × 0 hint leaves the size as it was.
    if (size.width() > 0 && size.height() > 0) {
        panel_->resize(size);
    }
    // Without a compositor the view drops its painted shadow and masks itself to the pill.
    panel_->setShadowed(FloatingWindow::compositorRunning());
    FloatingWindow::setInputRegion(*panel_, QRegion(panel_->pillRect()));
}

std::optional<QRectF> IndicatorController::visibleFrameAt(QPointF point) const {
    const std::vector<QRectF> frames = screens_.visibleFrames();
    std::optional<QRectF> main = screens_.mainVisibleFrame();
    // With no main frame, the first screen's frame stands in; with no screens at all there is
    // nothing to place against.
    if (!main) {
        if (frames.empty()) {
            return std::nullopt;
        }
        main = frames.front();
    }
    return IndicatorPlacement::screenFrame(point, frames, *main);
}

void IndicatorController::place() {
    const std::optional<QRectF> screen = visibleFrameAt(screens_.mouseLocation());
    if (!screen) {
        return;
    }
    const QRectF& frame = *screen;
    const QSizeF size = panel_->size();
    QPointF origin;
    // Only the near-cursor origin is clamped into the frame; the bottom-centre one is used as
    // computed.
    if (AppPreferences::indicatorPosition(defaults_) ==
        AppPreferences::IndicatorPosition::nearCursor) {
        origin = IndicatorPlacement::nearCursorOrigin(size, screens_.mouseLocation(), frame,
                                                      IndicatorPlacement::cursorOffset);
    } else {
        origin =
            IndicatorPlacement::bottomCenterOrigin(size, frame, IndicatorPlacement::bottomMargin);
    }
    screens_.moveWindow(*panel_, origin);
}

}  // namespace halvoro
