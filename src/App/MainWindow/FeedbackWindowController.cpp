/*
 * Keeps one top-level feedback window for the controller's lifetime and replaces its content on
 * each show(). The old view is removed and deleted, a new model comes from the factory, and a new
 * view goes into a fixed-size layout. The window is created, sized and centred on the primary
 * screen only on the first show. Later shows leave it where the user put it.
 */
#include "App/MainWindow/FeedbackWindowController.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "App/MainWindow/FeedbackComposerView.h"
#include "Support/HalvoroControls/KitPalette.h"

namespace halvoro {

FeedbackWindowController::FeedbackWindowController(ModelFactory makeModel, QObject* parent)
    : QObject(parent), makeModel_(std::move(makeModel)) {}

FeedbackWindowController::~FeedbackWindowController() {
    // The view observes the model; it goes first.
    window_.reset();
}

void FeedbackWindowController::show() {
    const bool first = !window_;
    if (first) {
        window_ =
            std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                                                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        window_->setObjectName(QStringLiteral("feedbackWindow"));
        window_->setWindowTitle(tr("Send Feedback"));
        // Closing this window never ends the application, even when it is the last one visible.
        window_->setAttribute(Qt::WA_QuitOnClose, false);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The window takes exactly the view's size hint, so the user cannot resize it.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        window_->setAutoFillBackground(true);
    }
    // The theme's light colours whatever the desktop's scheme, as the main window; read at
    // each showing, so a theme chosen since shows too.
    window_->setPalette(KitPalette::light());
    if (view_) {
        window_->layout()->removeWidget(view_);
        // The old view is deleted before model_ is reassigned, and that reassignment destroys the
        // old model.
        delete view_;
    }
    // A missing factory leaves no model; the view then stays inert.
    model_ = makeModel_ ? makeModel_() : nullptr;
    QPointer<QWidget> window = window_.get();
    // The callback only closes (hides) the window, through a guarded pointer; the form itself
    // stays until the next show replaces it.
    view_ = new FeedbackComposerView(model_.get(), [window] {
        if (window) {
            window->close();
        }
    });
    window_->layout()->addWidget(view_);
    if (first) {
        window_->adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), window_->size());
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    // Focus lands in the message so typing can start at once.
    view_->editor()->setFocus();
}

}  // namespace halvoro
