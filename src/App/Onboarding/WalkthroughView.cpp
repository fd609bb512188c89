#include "App/Onboarding/WalkthroughView.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "AnswerPanel/SymbolView.h"
#include "App/Onboarding/HotkeyTestContent.h"
#include "App/Onboarding/MicTestContent.h"
#include "App/Onboarding/OnboardingSamples.h"
#include "App/Onboarding/PermissionsContent.h"
#include "App/Onboarding/PolishExplainerContent.h"
#include "App/Onboarding/PracticeContent.h"
#include "App/Onboarding/ProgressDots.h"
#include "App/Onboarding/SelectionDemoContent.h"
#include "App/Onboarding/ShowcaseContent.h"
#include "App/Onboarding/StepText.h"
#include "App/Onboarding/SummaryContent.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "App/Onboarding/WelcomeContent.h"
#include "Platform/UserDefaults.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/DropShadow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

namespace {

// The header and the footer sit between hairlines, 18 in from the sides and 12 from the
// lines; the step is 30 in from the sides and 26 from the lines.
constexpr QMargins kBarPadding(18, 12, 18, 12);
constexpr QMargins kStepPadding(30, 26, 30, 26);

// The step area's page: the step, padded away from the area's edges so that its cards cast
// their shadows on the page and scroll with it. A scroll area sizes its page by the
// viewport's width before it knows whether its scroll bar shows, and a narrower page wraps
// into more lines: the page asks for the height its step needs at the width it got.
class StepPage final : public QWidget {
  public:
    StepPage() {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kStepPadding);
        DropShadow::markHost(this);
    }

  protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest) {
            fit();  // the step changed, or something in it did
        }
        return handled;
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        fit();
    }

  private:
    void fit() {
        const int needed = layout()->totalHeightForWidth(width());
        if (needed > 0 && minimumHeight() != needed) {
            setMinimumHeight(needed);
            // The area learns of a new least height only through a resize of its page.
            if (auto* area = qobject_cast<QScrollArea*>(parentWidget()->parentWidget())) {
                QCoreApplication::postEvent(area, new QEvent(QEvent::LayoutRequest));
            }
        }
    }
};

bool isTextEditor(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

}  // namespace

WalkthroughView::WalkthroughView(WalkthroughModel& model, OnboardingServices services,
                                 std::function<double()> seconds, QWidget* parent)
    : QWidget(parent), model_(model), services_(std::move(services)), seconds_(std::move(seconds)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    header_ = new QWidget;
    auto* header = new QHBoxLayout(header_);
    header->setSpacing(9);
    auto* mark = new SymbolView(QStringLiteral(":/halvoro/images/HalvoroMenuBar.svg"));
    mark->setSymbolSize(20);
    mark->setTint(HalvoroTheme::violet());
    header->addWidget(mark);
    header->addWidget(
        StepText::make(QStringLiteral("Halvoro"), 15, QFont::Bold, HalvoroTheme::ink));
    header->addStretch(1);
    dots_ = new ProgressDots;
    header->addWidget(dots_);
    header->addStretch(1);
    // A plain text button; the link's insets keep its focus ring off the text, and the
    // header gives them back on the right so the text ends where the padding does (see
    // showStep).
    auto skipStyle = ButtonStyles::link(13);
    skipStyle.label = HalvoroTheme::inkFaint;
    skip_ = new StyledButton(tr("Skip"), skipStyle);
    connect(skip_, &StyledButton::clicked, this, [this] { model_.skip(); });
    header->addWidget(skip_);
    // As tall as Skip, so the header keeps its height on the steps without it and the step
    // below does not move.
    skipPlaceholder_ = new QWidget;
    skipPlaceholder_->setFixedSize(30, skip_->sizeHint().height());
    header->addWidget(skipPlaceholder_);
    header->setContentsMargins(kBarPadding);
    layout->addWidget(header_);
    layout->addWidget(new CardDivider);

    area_ = new QScrollArea;
    area_->setWidgetResizable(true);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->viewport()->setAutoFillBackground(false);
    page_ = new StepPage;
    area_->setWidget(page_);
    layout->addWidget(area_, 1);
    layout->addWidget(new CardDivider);

    footer_ = new QWidget;
    auto* footer = new QHBoxLayout(footer_);
    footer->setContentsMargins(kBarPadding);
    back_ = new StyledButton(tr("Back"), ButtonStyles::ghost(false));
    back_->setLeadingSymbol(QStringLiteral("chevron.left"), 12, 5);
    connect(back_, &StyledButton::clicked, this, [this] { model_.back(); });
    footer->addWidget(back_);
    footer->addStretch(1);
    primary_ = new StyledButton(QString(), ButtonStyles::primary(false));
    connect(primary_, &StyledButton::clicked, this, [this] { model_.primary(); });
    footer->addWidget(primary_);
    layout->addWidget(footer_);

    connect(&model, &WalkthroughModel::flowChanged, this, &WalkthroughView::showStep);
    showStep();
}

void WalkthroughView::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && !isTextEditor(QApplication::focusWidget())) {
        primary_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WalkthroughView::showStep() {
    // The old step lets go of the host before the new one takes it.
    if (step_) {
        step_->detach();
        page_->layout()->removeWidget(step_);
        step_->hide();
        step_->deleteLater();
    }
    step_ = buildStep();
    page_->layout()->addWidget(step_);
    area_->verticalScrollBar()->setValue(0);
    step_->attach();

    const auto& flow = model_.flow();
    dots_->setPosition(static_cast<int>(flow.steps.size()), static_cast<int>(flow.index));
    skip_->setVisible(model_.showsSkip());
    skipPlaceholder_->setVisible(!model_.showsSkip());
    // Only a shown Skip has insets to give back; the placeholder ends at the padding.
    QMargins headerPadding = kBarPadding;
    if (model_.showsSkip()) {
        headerPadding.setRight(kBarPadding.right() - qRound(skip_->style().insets.right()));
    }
    header_->layout()->setContentsMargins(headerPadding);
    back_->setVisible(model_.showsBack());
    // The button takes its label at construction: a new label means a new button.
    if (primary_->title() != model_.primaryLabel()) {
        auto* replacement = new StyledButton(model_.primaryLabel(), ButtonStyles::primary(false));
        connect(replacement, &StyledButton::clicked, this, [this] { model_.primary(); });
        delete footer_->layout()->replaceWidget(primary_, replacement);
        primary_->hide();
        primary_->deleteLater();
        primary_ = replacement;
    }
    focusPrimary();
}

void WalkthroughView::focusPrimary() {
    primary_->setFocus(Qt::OtherFocusReason);
}

UserDefaults& WalkthroughView::defaults() const {
    return services_.defaults ? *services_.defaults : UserDefaults::standard();
}

StepContent* WalkthroughView::buildStep() {
    const auto& step = model_.flow().current();
    switch (step.kind()) {
        case OnboardingStepKind::welcome:
            return new WelcomeContent;
        case OnboardingStepKind::permissions:
            return new PermissionsContent(model_.permissions(), services_);
        case OnboardingStepKind::micTest:
            return new MicTestContent(model_.host(), services_, seconds_);
        case OnboardingStepKind::hotkeyTest:
            return new HotkeyTestContent(*step.action(), model_);
        case OnboardingStepKind::practice:
            return new PracticeContent(*step.action(), model_, defaults());
        case OnboardingStepKind::askAnything: {
            const OnboardingSamples samples = OnboardingSamples::current();
            return new PracticeContent(ActionKind::ask, model_, defaults(),
                                       {PracticeContent::tr("Ask anything"),
                                        samples.askAnythingEnglish, samples.askAnythingPrimary});
        }
        case OnboardingStepKind::explain:
            return new SelectionDemoContent(SelectionDemoKind::explain, model_);
        case OnboardingStepKind::rewrite:
            return new SelectionDemoContent(SelectionDemoKind::rewrite, model_);
        case OnboardingStepKind::showcase:
            return new ShowcaseContent(std::get<Showcase>(step.payload()), model_);
        case OnboardingStepKind::polishExplainer:
            return new PolishExplainerContent(model_);
        case OnboardingStepKind::summary:
            return new SummaryContent(model_);
    }
    return new WelcomeContent;  // unreachable: every kind is handled above
}

}  // namespace halvoro
