/*
 * Creates a SuggestionView for each offer and places it on the main screen's visible frame. The
 * panel is tracked through a QPointer and a one-shot timer. Every path off screen (Add, Not now,
 * the timer, a new offer, the destructor) goes through dismiss.
 */
#include "App/SuggestionController.h"

#include "App/SuggestionView.h"
#include "Platform/DesktopScreens.h"
#include "Platform/FloatingWindow.h"

namespace halvoro {

SuggestionController::SuggestionController(Dependencies dependencies)
    : screens_(dependencies.screens), autoDismiss_(dependencies.makeTimer()) {}

SuggestionController::~SuggestionController() {
    // The panel has no parent, so it is taken down here when the controller goes.
    dismiss();
}

void SuggestionController::show(const QString& phrase, const QString& canonical,
                                std::function<void()> onAdd) {
    // Any earlier panel goes first, so at most one is shown.
    dismiss();
    auto* panel = new SuggestionView(phrase, canonical);
    // A panel closed some other way frees itself, and panel_ then reads null.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    FloatingWindow::configurePanel(*panel);
    panel->setWindowTitle(tr("Add to dictionary?"));
    panel->resize(360, 104);
    // The actions hold the controller weakly; "Add" still runs onAdd without it.
    QPointer<SuggestionController> self(this);
    // The panel is the connection's context, so the lambda goes with the panel.
    connect(panel, &SuggestionView::addRequested, panel, [self, onAdd = std::move(onAdd)] {
        if (onAdd) {
            onAdd();
        }
        if (self) {
            self->dismiss();
        }
    });
    connect(panel, &SuggestionView::dismissRequested, panel, [self] {
        if (self) {
            self->dismiss();
        }
    });
    if (const auto main = screens_.mainVisibleFrame()) {
        const double width = panel->frameGeometry().width();
        // Centred horizontally: with a frame centre at x 960 and a panel 360 wide, x is 780.
        // Without a main frame the panel stays where the window system put it.
        screens_.moveWindow(*panel, {main->center().x() - width * 0.5, main->top() + bottomOffset});
    }
    FloatingWindow::orderFront(
        *panel, FloatingWindow::PanelState::skipTaskbar | FloatingWindow::PanelState::skipPager);
    panel_ = panel;
    // The lambda captures this; the destructor's dismiss cancels the timer.
    autoDismiss_->start(autoDismissDelay, [this] { dismiss(); });
}

void SuggestionController::dismiss() {
    autoDismiss_->cancel();
    if (SuggestionView* panel = panel_) {
        // Cleared before hiding, so a dismiss re-entered from here finds nothing to do.
        panel_ = nullptr;
        panel->hide();
        // A button of the panel may be what called us: release it once that returns.
        panel->deleteLater();
    }
}

}  // namespace halvoro
