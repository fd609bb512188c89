#include "App/MainWindow/SignInView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "App/MainWindow/BrandMark.h"
#include "Auth/AuthCoordinator.h"
#include "Auth/AuthErrorMapper.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/Spinner.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

using Screen = AuthCoordinator::Screen;

constexpr qreal kFieldRadius = 10;

// The field draws its own white shape and hairline, and the kit's focus ring in its place
// while focused: a style sheet's rounded border lays its corners over its edges, which
// shows as darker dots where they meet on a scaled screen. The style sheet keeps only the
// padding, behind a clear border of the hairline's width so the text sits where it did.
QString fieldStyle(bool code) {
    const QPalette kit = KitPalette::light();
    return QStringLiteral(
               "QLineEdit { background: transparent; color: %1; border: 1px solid transparent;"
               " padding: %2; lineedit-password-character: 8226;"
               " selection-background-color: %3; selection-color: %4; }")
        .arg(HalvoroTheme::styleSheetColor(HalvoroTheme::ink()),
             code ? QStringLiteral("10px 0px") : QStringLiteral("10px 12px"),
             HalvoroTheme::styleSheetColor(kit.color(QPalette::Highlight)),
             HalvoroTheme::styleSheetColor(kit.color(QPalette::HighlightedText)));
}

class SignInField final : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF shape(rect());
            ContinuousCorners::fill(painter, shape, kFieldRadius, Qt::white);
            ContinuousCorners::strokeInside(painter, shape, kFieldRadius,
                                            HalvoroTheme::hairlineStrong());
            if (hasFocus()) {
                FocusRing::paint(painter, shape, kFieldRadius);
            }
        }
        QLineEdit::paintEvent(event);
    }
};

// `id`: the field's object name, the same in every language; `name`: what a screen
// reader says.
QLineEdit* makeField(const QString& id, const QString& name, const QString& placeholder,
                     bool secret, QWidget* parent) {
    auto* field = new SignInField(parent);
    field->setObjectName(id);
    field->setAccessibleName(name);
    field->setPlaceholderText(placeholder);
    field->setFont(KitFonts::system(14));
    field->setStyleSheet(fieldStyle(false));
    if (secret) {
        field->setEchoMode(QLineEdit::Password);
    }
    return field;
}

// The white, outlined button of the Google sign-in.
ButtonStyle googleStyle() {
    ButtonStyle style;
    style.fontSize = 14;
    style.weight = QFont::DemiBold;
    style.label = &HalvoroTheme::ink;
    style.fill = [] { return ThemeFill(QColor(Qt::white)); };
    style.border = [] { return std::optional<QColor>(HalvoroTheme::hairlineStrong()); };
    style.shadow = [] { return std::optional<ShadowSpec>(); };
    style.insets = QMarginsF(14, 9, 14, 9);
    style.cornerRadius = 9;
    style.pressedOpacity = 0.7;
    style.fullWidth = true;
    return style;
}

}  // namespace

SignInView::SignInView(AuthCoordinator* coordinator, QWidget* parent)
    : QWidget(parent), coordinator_(coordinator) {
    setObjectName(QStringLiteral("signInView"));
    // The column sits in a row of its own: a vertical box asks an aligned item its height
    // for the box's whole width, so the column's wrapped texts would get the height of one
    // long line and the card would squeeze its title and fields to fit.
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* column = new QWidget(this);
    column->setFixedWidth(360);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(column);
    centred->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(1);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(14);

    auto* brand = new QHBoxLayout;
    brand->setSpacing(9);
    brand->addStretch(1);
    brand->addWidget(new BrandMark(22, &HalvoroTheme::violet, column));
    auto* brandText = new KitText(tr("Halvoro"), KitFonts::system(20, QFont::Bold),
                                  &HalvoroTheme::ink, KitText::Mode::oneLine, column);
    brand->addWidget(brandText);
    brand->addStretch(1);
    columnLayout->addLayout(brand);

    auto* card = new CardSurface(26, column);
    columnLayout->addWidget(card);
    auto* body = new QWidget(card);
    card->contentLayout()->addWidget(body);
    auto* form = new QVBoxLayout(body);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(10);

    title_ = new KitText({}, KitFonts::system(18.5, QFont::Bold), &HalvoroTheme::ink,
                         KitText::Mode::wrapping, body);
    subtitle_ = new KitText({}, KitFonts::system(14), &HalvoroTheme::inkMuted,
                            KitText::Mode::wrapping, body);
    for (KitText* text : {title_, subtitle_}) {
        text->setAlignment(Qt::AlignHCenter);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(title_);
    heading->addWidget(subtitle_);
    form->addLayout(heading);
    form->addSpacing(4);

    google_ = new StyledButton(tr("Continue with Google"), googleStyle(), body);
    google_->setAccessibleName(tr("Continue with Google"));
    google_->setLeadingSymbol(QStringLiteral("globe"), 14, 8);
    form->addWidget(google_);

    divider_ = new QWidget(body);
    auto* dividerRow = new QHBoxLayout(divider_);
    dividerRow->setContentsMargins(0, 2, 0, 2);
    dividerRow->setSpacing(12);
    auto rule = [this] {
        auto* line = new QWidget(divider_);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, HalvoroTheme::hairlineStrong());
        line->setPalette(palette);
        return line;
    };
    dividerRow->addWidget(rule(), 1);
    dividerRow->addWidget(new KitText(tr("or"), KitFonts::system(12.5), &HalvoroTheme::inkFaint,
                                      KitText::Mode::oneLine, divider_));
    dividerRow->addWidget(rule(), 1);
    form->addWidget(divider_);

    email_ = makeField(QStringLiteral("Email"), tr("Email"), tr("you@example.com"), false, body);
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText |
                                Qt::ImhNoAutoUppercase);
    password_ = makeField(QStringLiteral("Password"), tr("Password"), tr("Password"), true, body);
    code_ = makeField(QStringLiteral("Code"), tr("Code"), tr("123456"), false, body);
    code_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    newPassword_ = makeField(QStringLiteral("New password"), tr("New password"),
                             tr("New password (8+ characters)"), true, body);
    for (QLineEdit* field : {email_, password_, code_, newPassword_}) {
        form->addWidget(field);
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (primary_->isEnabled()) {
                primary_->click();
            }
        });
    }

    primary_ = new StyledButton(tr("Sign In"), ButtonStyles::primary(true), body);
    form->addWidget(primary_);
    connect(primary_, &QAbstractButton::clicked, this, &SignInView::submit);

    codeLinks_ = new QWidget(body);
    auto* codeLinksRow = new QHBoxLayout(codeLinks_);
    codeLinksRow->setContentsMargins(0, 0, 0, 0);
    codeLinksRow->setSpacing(14);
    resend_ = makeLink(tr("Resend code"), codeLinks_);
    differentEmail_ = makeLink(tr("Use a different email"), codeLinks_);
    codeLinksRow->addStretch(1);
    codeLinksRow->addWidget(resend_);
    codeLinksRow->addWidget(differentEmail_);
    codeLinksRow->addStretch(1);
    form->addWidget(codeLinks_);

    error_ = new KitText({}, KitFonts::system(13.5), &HalvoroTheme::dangerText,
                         KitText::Mode::wrapping, body);
    error_->setObjectName(QStringLiteral("errorLine"));
    error_->setAlignment(Qt::AlignHCenter);
    form->addWidget(error_);
    spinner_ = new Spinner(Spinner::Size::small, &HalvoroTheme::violet, body);
    form->addWidget(spinner_, 0, Qt::AlignHCenter);
    // A browser tab the user closed would otherwise keep the screens busy until the
    // sign-in gives up by itself.
    cancelGoogle_ = makeLink(tr("Cancel"), body);
    form->addWidget(cancelGoogle_, 0, Qt::AlignHCenter);

    signInLinks_ = new QWidget(column);
    auto* signInLinksRow = new QHBoxLayout(signInLinks_);
    signInLinksRow->setContentsMargins(0, 0, 0, 0);
    signInLinksRow->setSpacing(6);
    createAccount_ = makeLink(tr("Create account"), signInLinks_);
    forgot_ = makeLink(tr("Forgot password?"), signInLinks_);
    signInLinksRow->addStretch(1);
    signInLinksRow->addWidget(createAccount_);
    signInLinksRow->addWidget(new KitText(QStringLiteral("·"), KitFonts::system(13),
                                          &HalvoroTheme::inkFaint, KitText::Mode::oneLine,
                                          signInLinks_));
    signInLinksRow->addWidget(forgot_);
    signInLinksRow->addStretch(1);
    columnLayout->addWidget(signInLinks_);
    haveAccount_ = makeLink(tr("Already have an account? Sign in"), column);
    backToSignIn_ = makeLink(tr("Back to sign in"), column);
    columnLayout->addWidget(haveAccount_, 0, Qt::AlignHCenter);
    columnLayout->addWidget(backToSignIn_, 0, Qt::AlignHCenter);

    // Tab follows the screens from top to bottom, whichever of these are shown.
    const QList<QWidget*> order{google_,       email_,         password_, code_,
                                newPassword_,  primary_,       resend_,   differentEmail_,
                                cancelGoogle_, createAccount_, forgot_,   haveAccount_,
                                backToSignIn_};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }

    auto show = [this](Screen screen) {
        return [this, screen] {
            if (coordinator_) {
                coordinator_->show(screen);
            }
        };
    };
    connect(createAccount_, &QAbstractButton::clicked, this, show(Screen::signUp()));
    connect(forgot_, &QAbstractButton::clicked, this, show(Screen::forgotPassword()));
    connect(haveAccount_, &QAbstractButton::clicked, this, show(Screen::signIn()));
    connect(backToSignIn_, &QAbstractButton::clicked, this, show(Screen::signIn()));
    connect(differentEmail_, &QAbstractButton::clicked, this, [this] {
        code_->clear();
        if (coordinator_) {
            coordinator_->show(Screen::signUp());
        }
    });
    connect(resend_, &QAbstractButton::clicked, this, [this] {
        if (coordinator_) {
            coordinator_->resendSignUpCode();
            clearCodeIfSent();
        }
    });
    connect(google_, &QAbstractButton::clicked, this, [this] {
        if (!coordinator_) {
            return;
        }
        waitingForGoogle_ = true;
        QPointer<SignInView> self(this);
        coordinator_->signInWithGoogle([self] {
            if (self) {
                self->waitingForGoogle_ = false;
                self->render();
            }
        });
        render();
    });
    connect(cancelGoogle_, &QAbstractButton::clicked, this, [this] {
        if (coordinator_) {
            coordinator_->cancelGoogleSignIn();
        }
    });

    if (coordinator_) {
        for (auto signal : {&AuthCoordinator::screenChanged, &AuthCoordinator::isBusyChanged,
                            &AuthCoordinator::errorMessageChanged}) {
            connect(coordinator_, signal, this, &SignInView::render);
        }
    }
    render();
}

StyledButton* SignInView::makeLink(const QString& title, QWidget* parent) {
    ButtonStyle style = ButtonStyles::link(14);
    style.label = &HalvoroTheme::keycapText;
    auto* link = new StyledButton(title, style, parent);
    link->setCursor(Qt::PointingHandCursor);
    link->setAccessibleName(title);
    return link;
}

void SignInView::submit() {
    if (!coordinator_) {
        return;
    }
    submitted_ = true;
    focusAtSubmit_ = QApplication::focusWidget();
    switch (coordinator_->screen().kind) {
        case Screen::Kind::signIn:
            coordinator_->signIn(email_->text(), password_->text());
            break;
        case Screen::Kind::signUp:
            coordinator_->signUp(email_->text(), password_->text());
            clearCodeIfSent();
            break;
        case Screen::Kind::verify:
            coordinator_->verifySignUpCode(code_->text());
            break;
        case Screen::Kind::forgotPassword:
            coordinator_->forgotPassword(email_->text());
            clearCodeIfSent();
            break;
        case Screen::Kind::resetPassword:
            coordinator_->resetPassword(code_->text(), newPassword_->text());
            break;
    }
}

void SignInView::clearCodeIfSent() {
    // Busy right after the call: the request went out, and the e-mail will bring a new code.
    // One refused before sending (a blank field, the resend cool-down) leaves the code.
    if (coordinator_ && coordinator_->isBusy()) {
        code_->clear();
    }
}

void SignInView::render() {
    const Screen::Kind screen = coordinator_ ? coordinator_->screen().kind : Screen::Kind::signIn;
    const bool busy = coordinator_ && coordinator_->isBusy();
    const std::optional<QString> error =
        coordinator_ ? coordinator_->errorMessage() : std::optional<QString>();

    struct Texts {
        const char* title;
        const char* subtitle;
        const char* primary;
    };
    Texts texts{};
    switch (screen) {
        case Screen::Kind::signIn:
            texts = {QT_TR_NOOP("Welcome back"), QT_TR_NOOP("Sign in to keep dictating."),
                     QT_TR_NOOP("Sign In")};
            break;
        case Screen::Kind::signUp:
            texts = {QT_TR_NOOP("Create your account"),
                     QT_TR_NOOP("Your voice, perfectly written."), QT_TR_NOOP("Create account")};
            break;
        case Screen::Kind::verify:
            texts = {QT_TR_NOOP("Check your email"),
                     QT_TR_NOOP("Enter the 6-digit code we sent you."), QT_TR_NOOP("Verify")};
            break;
        case Screen::Kind::forgotPassword:
            texts = {QT_TR_NOOP("Reset your password"),
                     QT_TR_NOOP("We'll email you a 6-digit reset code."),
                     QT_TR_NOOP("Send reset code")};
            break;
        case Screen::Kind::resetPassword:
            texts = {QT_TR_NOOP("Set a new password"),
                     QT_TR_NOOP("Enter the code we sent and a new password."),
                     QT_TR_NOOP("Set new password")};
            break;
    }
    // A password typed for one screen never carries into another (a failed sign-in's into
    // the new account's form); the code screen opens ready for the code.
    const bool screenChanged = shownScreen_ != screen;
    const bool signInLandsOnCode =
        shownScreen_ == Screen::Kind::signIn && screen == Screen::Kind::verify;
    shownScreen_ = screen;
    if (screenChanged) {
        password_->clear();
        newPassword_->clear();
    }
    // A sign-in refused for an unconfirmed address lands on the code screen without a new
    // code: whatever the field holds was typed for another flow, and Return would send it.
    if (signInLandsOnCode) {
        code_->clear();
    }

    title_->setText(tr(texts.title));
    subtitle_->setText(tr(texts.subtitle));
    if (primary_->title() != tr(texts.primary)) {
        auto* replacement = new StyledButton(tr(texts.primary), ButtonStyles::primary(true),
                                             primary_->parentWidget());
        replacement->setAccessibleName(tr(texts.primary));
        delete qobject_cast<QBoxLayout*>(primary_->parentWidget()->layout())
            ->replaceWidget(primary_, replacement);
        const bool hadFocus = primary_->hasFocus();
        delete primary_;
        primary_ = replacement;
        connect(primary_, &QAbstractButton::clicked, this, &SignInView::submit);
        if (hadFocus) {
            primary_->setFocus();
        }
    }
    primary_->setAccessibleName(tr(texts.primary));

    const bool withGoogle = screen == Screen::Kind::signIn || screen == Screen::Kind::signUp;
    const bool verify = screen == Screen::Kind::verify;
    const bool reset = screen == Screen::Kind::resetPassword;
    // A new screen is ready for typing in its first field, whatever had the focus: a link
    // below the card that switched it is hidden with its row, and Qt would hand the focus on
    // to "Continue with Google" at the head of the chain, where typed text goes nowhere. The
    // field takes it before the old screen's controls hide, so it passes through no other.
    if (screenChanged) {
        QLineEdit* first = verify || reset ? code_ : email_;
        first->setVisible(true);
        first->setFocus(Qt::OtherFocusReason);
    }
    google_->setVisible(withGoogle);
    divider_->setVisible(withGoogle);
    email_->setVisible(withGoogle || screen == Screen::Kind::forgotPassword);
    password_->setVisible(withGoogle);
    password_->setPlaceholderText(screen == Screen::Kind::signUp ? tr("Password (8+ characters)")
                                                                 : tr("Password"));
    code_->setVisible(verify || reset);
    newPassword_->setVisible(reset);
    codeLinks_->setVisible(verify);
    signInLinks_->setVisible(screen == Screen::Kind::signIn);
    haveAccount_->setVisible(screen == Screen::Kind::signUp);
    backToSignIn_->setVisible(screen == Screen::Kind::forgotPassword || reset);

    // The code screen's field is the large centred one; the reset screen's a standard one.
    code_->setFont(verify ? KitFonts::monospaced(18.5, QFont::DemiBold) : KitFonts::system(14));
    code_->setAlignment(verify ? Qt::AlignHCenter : Qt::AlignLeft);
    code_->setStyleSheet(fieldStyle(verify));

    error_->setVisible(error.has_value());
    error_->setText(error.value_or(QString()));
    spinner_->setVisible(busy);
    cancelGoogle_->setVisible(busy && waitingForGoogle_);
    cancelGoogle_->setEnabled(true);

    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             google_, primary_, resend_, differentEmail_, createAccount_, forgot_, haveAccount_,
             backToSignIn_}) {
        button->setEnabled(!busy);
    }
    if (submitted_ && !busy) {
        submitted_ = false;
        if (error && !screenChanged) {
            focusAfterError(*error);
        }
    }
}

void SignInView::focusAfterError(const QString& error) {
    const bool reset = shownScreen_ == Screen::Kind::resetPassword;
    QWidget* target = nullptr;
    if (AuthErrorMapper::concernsPassword(error)) {
        target = reset ? newPassword_ : password_;
    } else {
        // A field left empty, else where the user was (the disabled button lost the focus
        // while the request ran).
        for (QLineEdit* field : {email_, password_, code_, newPassword_}) {
            if (field->isVisibleTo(this) && field->text().isEmpty()) {
                target = field;
                break;
            }
        }
        if (target == nullptr) {
            target = focusAtSubmit_ && focusAtSubmit_->isVisibleTo(this) ? focusAtSubmit_.data()
                                                                         : primary_;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

QList<QAbstractButton*> SignInView::visibleButtons() const {
    QList<QAbstractButton*> shown;
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(this)) {
            shown.append(button);
        }
    }
    return shown;
}

void SignInView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The address, not "Continue with Google" at the head of the Tab order: most people
    // type. Where the user already is inside the screen, the focus stays.
    const QWidget* focused = window()->focusWidget();
    if (focused != nullptr && isAncestorOf(focused)) {
        return;
    }
    for (QLineEdit* field : {email_, password_, code_, newPassword_}) {
        if (field->isVisibleTo(this)) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void SignInView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvoroTheme::canvas());
}

}  // namespace halvoro
