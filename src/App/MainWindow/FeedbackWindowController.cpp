#include "App/MainWindow/FeedbackWindowController.h"

#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "App/MainWindow/FeedbackComposerView.h"
#include "Support/HalvoroTheme/SystemAppearance.h"

namespace halvoro {

namespace {

QPalette schemePalette(bool dark) {
    QPalette palette = QApplication::style()->standardPalette();
    if (!dark) {
        return palette;
    }
    const QColor window(0x2B, 0x2B, 0x2D);
    const QColor base(0x1E, 0x1E, 0x20);
    const QColor text(0xEC, 0xEC, 0xEE);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3C));
    palette.setColor(QPalette::Light, QColor(0x48, 0x48, 0x4A));
    palette.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x42));
    palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x32));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1A));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
    }
    palette.setColor(QPalette::PlaceholderText, QColor(0x98, 0x98, 0x9D));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x7A, 0x7A, 0x7E));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x7A, 0x7A, 0x7E));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7A, 0x7A, 0x7E));
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x84, 0xFF));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

}  // namespace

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
        window_->setAttribute(Qt::WA_QuitOnClose, false);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        connect(&SystemAppearance::shared(), &SystemAppearance::schemeChanged, this,
                &FeedbackWindowController::applyScheme);
    }
    if (view_) {
        window_->layout()->removeWidget(view_);
        delete view_;
    }
    model_ = makeModel_ ? makeModel_() : nullptr;
    QPointer<QWidget> window = window_.get();
    view_ = new FeedbackComposerView(model_.get(), [window] {
        if (window) {
            window->close();
        }
    });
    window_->layout()->addWidget(view_);
    applyScheme();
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
    view_->editor()->setFocus();
}

void FeedbackWindowController::applyScheme() {
    if (window_) {
        window_->setPalette(schemePalette(SystemAppearance::shared().isDark()));
    }
}

}  // namespace halvoro
