/*
 * Builds the feedback form as a fixed-width column and keeps it in step with its model in both
 * directions. The segmented picker and the editor write kind and message into the model. Every
 * model change signal re-runs render, which redraws selection, enabled states, sender line, error
 * and the Send title from the model alone. Sending goes through send(), reached by the Send button
 * or the Ctrl+Return filter. Closing goes through onClose, reached by Cancel, Escape or a
 * successful send.
 */
#include "App/MainWindow/FeedbackComposerView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>
#include <memory>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

// Sends on Ctrl+Return; a plain Return stays a line break.
class SendOnControlReturn final : public QObject {
  public:
    // Parented to the editor it watches, which owns it and deletes it with itself.
    SendOnControlReturn(std::function<void()> send, QObject* parent)
        : QObject(parent), send_(std::move(send)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Return and keypad Enter both count. The event is consumed so no line break is
            // inserted, while a key without Ctrl falls through to the editor.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                key->modifiers().testFlag(Qt::ControlModifier)) {
                send_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> send_;
};

// White with a hairline on a rounded rectangle; focused, the kit's violet edge in its place
// (the padding gives back the extra pixel so the text does not move). A selection takes the
// kit's colours, as in the panes: a style sheet would otherwise fall back to the stock ones.
QString editorStyle() {
    const QPalette kit = KitPalette::light();
    return QStringLiteral(
               "QPlainTextEdit { background: white; color: %1; border: 1px solid %2;"
               " border-radius: 8px; padding: 6px;"
               " selection-background-color: %4; selection-color: %5; }"
               " QPlainTextEdit:focus { border: 2px solid %3; padding: 5px; }")
        .arg(HalvoroTheme::styleSheetColor(HalvoroTheme::ink()),
             HalvoroTheme::styleSheetColor(HalvoroTheme::hairlineStrong()),
             HalvoroTheme::styleSheetColor(HalvoroTheme::violet()),
             HalvoroTheme::styleSheetColor(kit.color(QPalette::Highlight)),
             HalvoroTheme::styleSheetColor(kit.color(QPalette::HighlightedText)));
}

}  // namespace

FeedbackComposerView::FeedbackComposerView(FeedbackComposerModel* model,
                                           std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), model_(model), onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("feedbackComposer"));
    setFixedWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    column->addWidget(new KitText(tr("Send Feedback"), KitFonts::system(18, QFont::DemiBold),
                                  &HalvoroTheme::ink, KitText::Mode::oneLine, this));

    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(10);
    typeRow->addWidget(new KitText(tr("Type"), KitFonts::system(13.5), &HalvoroTheme::inkMuted,
                                   KitText::Mode::oneLine, this));
    // Each segment's value is the FeedbackKind cast to int, which the activated handler and render
    // cast back.
    kinds_ = new HalvoroSegmented(
        {
            {static_cast<int>(FeedbackKind::bug), tr("Bug")},
            {static_cast<int>(FeedbackKind::idea), tr("Idea")},
            {static_cast<int>(FeedbackKind::other), tr("Other")},
        },
        HalvoroSegmented::SizeClass::small, this);
    kinds_->setAccessibleName(tr("Type"));
    // Each segment is announced by its own label, with the group's name as its description.
    for (SegmentButton* segment : kinds_->segments()) {
        segment->setAccessibleName(segment->label());
        segment->setAccessibleDescription(tr("Type"));
    }
    typeRow->addWidget(kinds_);
    typeRow->addStretch(1);
    column->addLayout(typeRow);
    connect(kinds_, &HalvoroSegmented::activated, this, [this](const QVariant& value) {
        if (model_) {
            model_->setKind(static_cast<FeedbackKind>(value.toInt()));
        }
    });

    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("message"));
    editor_->setAccessibleName(tr("Message"));
    editor_->setFont(KitFonts::system(13.5));
    editor_->setMinimumHeight(120);
    // Tab moves focus on instead of inserting a tab character, so the keyboard can reach the
    // buttons.
    editor_->setTabChangesFocus(true);
    // As in the style notes: the viewport would report the focus as an unnamed pane inside
    // "Message"; clicks still reach the editor.
    editor_->viewport()->setFocusProxy(nullptr);
    editor_->setStyleSheet(editorStyle());
    editor_->installEventFilter(new SendOnControlReturn([this] { send(); }, editor_));
    column->addWidget(editor_);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        // Comparing first avoids writing the same text back: the model's setter always emits, and
        // every emission re-renders.
        if (model_ && model_->message() != editor_->toPlainText()) {
            model_->setMessage(editor_->toPlainText());
        }
    });

    sender_ = new KitText({}, KitFonts::system(12), &HalvoroTheme::inkMuted,
                          KitText::Mode::wrapping, this);
    column->addWidget(sender_);

    error_ = new KitText({}, KitFonts::system(12.5), &HalvoroTheme::dangerText,
                         KitText::Mode::wrapping, this);
    column->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    cancel_ = new StyledButton(tr("Cancel"), ButtonStyles::ghost(false), this);
    // Pales, without its shadow, while it cannot send, as the kit's primary button does.
    send_ = new StyledButton(tr("Send"), ButtonStyles::primary(false), this);
    buttons->addWidget(cancel_);
    buttons->addWidget(send_);
    column->addLayout(buttons);
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        if (onClose_) {
            onClose_();
        }
    });
    connect(send_, &QAbstractButton::clicked, this, &FeedbackComposerView::send);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Window-wide, so Escape cancels from any control in the form, not only from the editor.
    escape->setContext(Qt::WindowShortcut);
    // Routed through Cancel's click, so Escape and the button take the same path.
    connect(escape, &QShortcut::activated, cancel_, &QAbstractButton::click);

    // With no model the form is inert: nothing is connected and render returns at once.
    if (model_) {
        for (auto signal :
             {&FeedbackComposerModel::kindChanged, &FeedbackComposerModel::messageChanged,
              &FeedbackComposerModel::phaseChanged, &FeedbackComposerModel::errorMessageChanged}) {
            connect(model_, signal, this, &FeedbackComposerView::render);
        }
    }
    render();
}

QAbstractButton* FeedbackComposerView::kindButton(int index) const {
    return kinds_->segments().value(index);
}

void FeedbackComposerView::send() {
    // Checks the button's enabled state, not just the model, so Ctrl+Return obeys the same rule as
    // the button, including the signed-in requirement render applies.
    if (!model_ || !send_->isEnabled()) {
        return;
    }
    QPointer<FeedbackComposerView> self(this);
    // done runs only after the outcome is published. The window closes only on success, and only
    // while this view and its model still exist, so a reply for a replaced form closes nothing.
    model_->send([self] {
        if (self && self->model_ && self->model_->phase() == FeedbackComposerModel::Phase::sent &&
            self->onClose_) {
            self->onClose_();
        }
    });
}

void FeedbackComposerView::render() {
    if (!model_) {
        return;
    }
    const bool sending = model_->phase() == FeedbackComposerModel::Phase::sending;
    kinds_->setSelection(static_cast<int>(model_->kind()));
    kinds_->setEnabled(!sending);
    editor_->setReadOnly(sending);
    // Read-only and disabled together while sending, so the text cannot change under a request in
    // flight.
    editor_->setEnabled(!sending);
    sender_->setText(model_->email() ? tr("Sending as %1").arg(*model_->email())
                                     : tr("Sign in to send feedback."));
    error_->setVisible(model_->errorMessage().has_value());
    error_->setText(model_->errorMessage().value_or(QString()));
    send_->setTitle(sending ? tr("Sending…") : tr("Send"));
    // Send needs both canSend and a signed-in address; canSend alone does not look at the address.
    send_->setEnabled(model_->canSend() && model_->email().has_value());
}

}  // namespace halvoro
