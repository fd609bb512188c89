/*
 * Builds widgets that practice steps share: a title row whose badge sits right after the title's
 * text, rows of controls, the missing-shortcut card, prompt text and its card, and the two-column
 * layout with a preview panel following the step's model. showKey reads the action's first enabled
 * hotkey from the walkthrough's bindings, shows or hides the keycap to match, and returns the key
 * so the caller can choose its try area.
 */
#include "App/Onboarding/PracticeStepParts.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "App/Onboarding/PracticePreviewPanel.h"
#include "App/Onboarding/StepText.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Support/ActionBinding.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolGlyph.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro::PracticeStepParts {

namespace {

constexpr int kTitleSpacing = 8;

// A title, then a badge after its longest line. A box layout would give a wrapped title
// all the width left and so push the badge to the row's far edge.
class TitleRowLayout final : public QLayout {
  public:
    TitleRowLayout(KitText* title, QWidget* badge, QWidget* parent)
        : QLayout(parent), title_(title), badge_(badge) {
        setContentsMargins(0, 0, 0, 0);
        addWidget(title);
        addWidget(badge);
    }
    // The layout owns the items and deletes them itself; deleting an item leaves the widget it
    // wraps to its parent widget.
    ~TitleRowLayout() override { qDeleteAll(items_); }

    // The constructor's addWidget calls wrap each widget and land here, so items_ holds the title,
    // then the badge.
    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // The height for a width is the arrangement's height at that width, so a title that wraps
    // makes the row taller.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0)).height; }

    // The hint uses the title's unwrapped width plus the badge and its gap, or the title alone
    // when the badge is hidden.
    QSize sizeHint() const override {
        const QSize title = title_->sizeHint();
        return {title.width() + badgeWidth(), std::max(title.height(), badgeHeight())};
    }
    QSize minimumSize() const override {
        return {title_->minimumSizeHint().width() + badgeWidth(), sizeHint().height()};
    }
    // A hidden badge is not moved; it is placed again by the first layout pass after it is shown.
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        const Arrangement placed = arrange(rect);
        title_->setGeometry(placed.title);
        if (badgeShown()) {
            badge_->setGeometry(placed.badge);
        }
    }

  private:
    struct Arrangement {
        QRect title;
        QRect badge;
        int height = 0;
    };

    bool badgeShown() const { return !badge_->isHidden(); }
    // A hidden badge counts as zero width, gap included, so the title may use the whole row.
    int badgeWidth() const { return badgeShown() ? badge_->sizeHint().width() + kTitleSpacing : 0; }
    int badgeHeight() const { return badgeShown() ? badge_->sizeHint().height() : 0; }

    Arrangement arrange(const QRect& rect) const {
        // The room is never below 1, so a zero-width rect still gives the title a positive width
        // to wrap at. Example: a 400-wide rect with a badge hint of 40 wide leaves 400 − 48 = 352.
        const int room = std::max(1, rect.width() - badgeWidth());
        const int natural = title_->sizeHint().width();
        // A title that fits keeps its natural width, say 300 of 352, and the badge lands at left +
        // 308; a longer title takes the width wrappedWidth reports for the room, and the badge
        // follows that.
        const int width = natural <= room ? natural : title_->wrappedWidth(room);
        const int titleHeight = title_->heightForWidth(width);
        Arrangement placed;
        placed.height = std::max(titleHeight, badgeHeight());
        // Both parts are centred in the taller of the two: a title 20 high and a badge 24 high
        // give a height of 24, with the title 2 lower than the top and the badge at the top.
        placed.title =
            QRect(rect.left(), rect.top() + (placed.height - titleHeight) / 2, width, titleHeight);
        const QSize badge = badge_->sizeHint();
        placed.badge =
            QRect(rect.left() + width + kTitleSpacing,
                  rect.top() + (placed.height - badge.height()) / 2, badge.width(), badge.height());
        return placed;
    }

    KitText* title_;
    QWidget* badge_;
    QList<QLayoutItem*> items_;
};

}  // namespace

QWidget* titleRow(KitText* title, Keycap* keycap) {
    auto* widget = new QWidget;
    new TitleRowLayout(title, keycap, widget);
    return widget;
}

QWidget* row(int spacing, std::initializer_list<QWidget*> children) {
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    bool wraps = false;
    for (QWidget* child : children) {
        // A text that wraps takes the width left, so it breaks only where it must.
        const auto* text = qobject_cast<KitText*>(child);
        const bool grows = text && text->mode() == KitText::Mode::wrapping;
        wraps = wraps || grows;
        layout->addWidget(child, grows ? 1 : 0, Qt::AlignVCenter);
    }
    // Without a wrapping text a trailing stretch packs the children to the left; a wrapping text
    // already takes the spare width, so no stretch is added.
    if (!wraps) {
        layout->addStretch(1);
    }
    return widget;
}

CardSurface* shortcutMissingCard(const QString& message, const QString& setUp,
                                 const WalkthroughModel& walkthrough) {
    auto* card = new CardSurface(14);
    card->contentLayout()->setSpacing(8);
    card->contentLayout()->addWidget(
        StepText::make(message, 13.5, QFont::Normal, HalvoroTheme::inkFaint, true));
    auto* button = new StyledButton(setUp, ButtonStyles::ghost(false));
    // The card is the connection's context, so the connection ends when the card is destroyed;
    // walkthrough is captured by reference and must outlive the card.
    QObject::connect(button, &StyledButton::clicked, card,
                     [&walkthrough] { walkthrough.openShortcuts(); });
    card->contentLayout()->addWidget(button);
    return card;
}

StyledButton* linkButton(const QString& title) {
    return new StyledButton(title, ButtonStyles::link());
}

KitText* promptText(const QString& text) {
    QFont font = KitFonts::system(15, QFont::Medium);
    font.setItalic(true);
    auto* prompt = new KitText(text, font, HalvoroTheme::ink, KitText::Mode::wrapping);
    prompt->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return prompt;
}

CardSurface* promptCard(const QString& symbol, QWidget* label, KitText* text) {
    auto* card = new CardSurface(14);
    card->contentLayout()->setSpacing(8);
    card->contentLayout()->addWidget(
        row(6, {new SymbolGlyph(symbol, 12, HalvoroTheme::violet), label}));
    card->contentLayout()->addWidget(text);
    return card;
}

std::optional<ModifierHotkey> showKey(Keycap& keycap, ActionKind action,
                                      const WalkthroughModel& walkthrough) {
    // Only the first enabled hotkey for the action is shown, even when several are bound; with
    // none the keycap is hidden and the empty result tells the caller the action has no key.
    const auto key = firstEnabledHotkey(action, walkthrough.bindings());
    keycap.setText(key ? shortTitle(*key) : QString());
    keycap.setVisible(key.has_value());
    return key;
}

PracticePreviewPanel* layOut(QWidget* step, QVBoxLayout* column, const PracticeModel& model,
                             bool beforeAfter) {
    // This installs the step's layout, so step must not have one yet; the column, at stretch 1,
    // takes all the width beside the panel.
    auto* layout = new QHBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->setAlignment(Qt::AlignTop);
    layout->addLayout(column, 1);
    auto* panel = new PracticePreviewPanel;
    // The panel is fixed at the same constant AnswerText falls back to before its first layout.
    panel->setFixedWidth(PracticePreviewPanel::width);
    // follow shows the model's current stage at once, so the panel is already filled when the step
    // appears.
    panel->follow(&model, beforeAfter);
    layout->addWidget(panel, 0, Qt::AlignTop);
    return panel;
}

}  // namespace halvoro::PracticeStepParts
