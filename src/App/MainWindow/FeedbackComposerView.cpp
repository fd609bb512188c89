#include "App/MainWindow/FeedbackComposerView.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

// Sends on Ctrl+Return; a plain Return stays a line break.
class SendOnControlReturn final : public QObject {
  public:
    SendOnControlReturn(std::function<void()> send, QObject* parent)
        : QObject(parent), send_(std::move(send)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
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

}  // namespace

FeedbackComposerView::FeedbackComposerView(FeedbackComposerModel* model,
                                           std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), model_(model), onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("feedbackComposer"));
    setFixedWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    auto* title = new QLabel(tr("Send Feedback"), this);
    title->setFont(KitFonts::system(18, QFont::DemiBold));
    column->addWidget(title);

    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(0);
    auto* typeLabel = new QLabel(tr("Type"), this);
    typeRow->addWidget(typeLabel);
    typeRow->addSpacing(10);
    kinds_ = new QButtonGroup(this);
    kinds_->setExclusive(true);
    const std::pair<const char*, FeedbackKind> kinds[] = {
        {QT_TR_NOOP("Bug"), FeedbackKind::bug},
        {QT_TR_NOOP("Idea"), FeedbackKind::idea},
        {QT_TR_NOOP("Other"), FeedbackKind::other},
    };
    for (const auto& [label, kind] : kinds) {
        auto* button = new QPushButton(tr(label), this);
        button->setCheckable(true);
        button->setAccessibleName(tr(label));
        button->setAccessibleDescription(tr("Type"));
        kinds_->addButton(button, static_cast<int>(kind));
        typeRow->addWidget(button);
        connect(button, &QAbstractButton::toggled, this, &FeedbackComposerView::showChosenKind);
    }
    typeRow->addStretch(1);
    column->addLayout(typeRow);
    connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) {
        if (model_) {
            model_->setKind(static_cast<FeedbackKind>(id));
        }
    });

    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("message"));
    editor_->setAccessibleName(tr("Message"));
    editor_->setFont(KitFonts::system(13.5));
    editor_->setMinimumHeight(120);
    editor_->setTabChangesFocus(true);
    editor_->installEventFilter(new SendOnControlReturn([this] { send(); }, editor_));
    column->addWidget(editor_);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        if (model_ && model_->message() != editor_->toPlainText()) {
            model_->setMessage(editor_->toPlainText());
        }
    });

    sender_ = new QLabel(this);
    sender_->setTextFormat(Qt::PlainText);
    sender_->setFont(KitFonts::system(12));
    sender_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(sender_);

    error_ = new QLabel(this);
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setFont(KitFonts::system(12.5));
    error_->setStyleSheet(QStringLiteral("color: #FF3B30;"));
    column->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(tr("Cancel"), this);
    send_ = new QPushButton(tr("Send"), this);
    send_->setDefault(true);
    buttons->addWidget(cancel_);
    buttons->addWidget(send_);
    column->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (onClose_) {
            onClose_();
        }
    });
    connect(send_, &QPushButton::clicked, this, &FeedbackComposerView::send);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, cancel_, &QPushButton::click);

    if (model_) {
        for (auto signal :
             {&FeedbackComposerModel::kindChanged, &FeedbackComposerModel::messageChanged,
              &FeedbackComposerModel::phaseChanged, &FeedbackComposerModel::errorMessageChanged}) {
            connect(model_, signal, this, &FeedbackComposerView::render);
        }
    }
    render();
}

void FeedbackComposerView::showChosenKind() {
    // The style's own pressed shade all but vanishes on a dark desktop: the chosen type
    // takes the window's selection colours, the others follow the window.
    for (QAbstractButton* button : kinds_->buttons()) {
        QPalette chosen;
        if (button->isChecked()) {
            chosen.setColor(QPalette::Button, palette().color(QPalette::Highlight));
            chosen.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
        }
        button->setPalette(chosen);
    }
}

void FeedbackComposerView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        showChosenKind();  // the desktop's scheme changed
    }
}

QAbstractButton* FeedbackComposerView::kindButton(int index) const {
    return kinds_->buttons().value(index);
}

void FeedbackComposerView::send() {
    if (!model_ || !send_->isEnabled()) {
        return;
    }
    QPointer<FeedbackComposerView> self(this);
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
    if (QAbstractButton* selected = kinds_->button(static_cast<int>(model_->kind()))) {
        selected->setChecked(true);
    }
    for (QAbstractButton* button : kinds_->buttons()) {
        button->setEnabled(!sending);
    }
    editor_->setReadOnly(sending);
    editor_->setEnabled(!sending);
    sender_->setText(model_->email() ? tr("Sending as %1").arg(*model_->email())
                                     : tr("Sign in to send feedback."));
    error_->setVisible(model_->errorMessage().has_value());
    error_->setText(model_->errorMessage().value_or(QString()));
    send_->setText(sending ? tr("Sending…") : tr("Send"));
    send_->setEnabled(model_->canSend() && model_->email().has_value());
}

}  // namespace halvoro
