/*
 * Builds the home dashboard as a vertically scrolling page: a header with the greeting and status
 * pill stays put, while the block under it is rebuilt whenever the model reports a change of
 * state, statistics or shortcut bindings. showState picks a builder from the model's LoadState,
 * swaps the new block in at index 1 of the page's stack and emits contentShown. With a model, each
 * show of the pane calls load, unless loadBeforeShowing already started that read while the pane
 * was hidden. The flag it sets is consumed by the next show. With no model the unavailable notice
 * is shown.
 */
#include "App/Panes/HomePaneView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "App/MainWindow/HomeModel.h"
#include "App/Panes/ActivityContent.h"
#include "App/Panes/DashboardText.h"
#include "App/Panes/HotkeyChipsHeader.h"
#include "App/Panes/ModesShortcutsPanel.h"
#include "App/Panes/PersonalizationContent.h"
#include "App/Panes/StatCard.h"
#include "App/Panes/StatusPill.h"
#include "App/Panes/UsageBarsCard.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/Spinner.h"
#include "Support/HalvoroTheme/CardLabel.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/Eyebrow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {

// Shown where an optional statistic holds no value (average WPM, injection reliability).
const QString kDash = QStringLiteral("—");

// A non-empty list gets a bar card. An empty one gets a card with the same glyph, title and
// accessible name plus a "Not enough data yet." note pushed to the top by a stretch.
QWidget* usageCard(const QString& glyph, const QString& title,
                   const std::vector<UsageCount>& items) {
    if (!items.empty()) {
        return new UsageBarsCard(glyph, title, items);
    }
    auto* card = new CardSurface(16);
    card->setAccessibleName(title);
    card->contentLayout()->setSpacing(10);
    card->contentLayout()->addWidget(new CardLabel(glyph, title));
    card->contentLayout()->addWidget(new KitText(HomePaneView::tr("Not enough data yet."),
                                                 KitFonts::system(14.5), &HalvoroTheme::inkFaint));
    card->contentLayout()->addStretch(1);
    return card;
}

// Every text of the pane can be selected with the mouse and then, once clicked, with the
// keyboard (Shift and the arrows, Ctrl+A, Ctrl+C). A text takes focus only from a click, so
// Tab keeps to the controls.
void makeTextSelectable(QWidget* block) {
    // findChildren searches recursively, so texts nested in cards and rows are reached. Texts
    // created later are not, which is why showState runs this on each new block.
    for (KitText* text : block->findChildren<KitText*>()) {
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setFocusPolicy(Qt::ClickFocus);
    }
}

// Gives the loading and unavailable blocks at least 220 px of height, so their centred contents do
// not collapse against the header.
QWidget* centredFrame() {
    auto* frame = new QWidget;
    frame->setMinimumHeight(220);
    return frame;
}

}  // namespace

HomePaneView::HomePaneView(HomeModel* model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("homePane"));
    // The pane keeps its light look on a dark desktop, stock scroll bars and fields too.
    setPalette(KitPalette::light());
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("homePage"));
    // stack_ holds the header at index 0, the state's block at index 1 (inserted by showState) and
    // then the stretch added below, which keeps everything at the top.
    stack_ = new QVBoxLayout(page);
    // The sides as every other pane's, so the title does not shift when the pane changes.
    stack_->setContentsMargins(26, 28, 26, 34);
    stack_->setSpacing(22);

    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(new Eyebrow(tr("Welcome back")));
    titles->addWidget(new KitText(tr("Speak naturally, write perfectly."),
                                  KitFonts::tracked(KitFonts::system(32, QFont::Bold), -0.6),
                                  &HalvoroTheme::ink, KitText::Mode::wrapping));
    header->addLayout(titles, 1);
    header->addSpacing(12);
    header->addWidget(new StatusPill, 0, Qt::AlignVCenter);
    stack_->addLayout(header);
    // Runs before any content exists, so it reaches only the header's texts.
    makeTextSelectable(page);
    stack_->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // a stop with no ring; its controls take the focus
    // widgetResizable makes the page take the viewport's width, so wrapping texts wrap instead of
    // widening it. There is no horizontal scrolling.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    // The canvas shows through; no style sheet, so the scroll bar keeps the light palette.
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Each of the three signals rebuilds the whole block. showState is also called once directly,
    // so the pane has content before any signal arrives.
    if (model_) {
        connect(model_, &HomeModel::stateChanged, this, &HomePaneView::showState);
        connect(model_, &HomeModel::statsChanged, this, &HomePaneView::showState);
        connect(model_, &HomeModel::shortcutBindingsChanged, this, &HomePaneView::showState);
    }
    showState();
}

void HomePaneView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // std::exchange reads and clears the flag in one step. If loadBeforeShowing already loaded,
    // this show skips its load, and the following show loads again.
    if (model_ && !std::exchange(loadedForNextShowing_, false)) {
        model_->load();
    }
}

void HomePaneView::loadBeforeShowing() {
    // Loads at most once per hidden period: a second call before the show is ignored, and a
    // visible pane is left to showEvent.
    if (model_ && !isVisible() && !loadedForNextShowing_) {
        loadedForNextShowing_ = true;
        model_->load();
    }
}

bool HomePaneView::showsItsFigures() const {
    // True with no model and in the ready and unavailable states; false only while loading.
    return !model_ || model_->state() != HomeModel::LoadState::loading;
}

void HomePaneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The scroll viewport and the page fill no background of their own, so this canvas colour is
    // what shows through them.
    painter.fillRect(rect(), HalvoroTheme::canvas());
}

void HomePaneView::showState() {
    QWidget* next = nullptr;
    // Without a model the state counts as unavailable, so buildReady, which dereferences model_,
    // runs only with a model.
    const HomeModel::LoadState state = model_ ? model_->state() : HomeModel::LoadState::unavailable;
    switch (state) {
        case HomeModel::LoadState::loading:
            next = buildLoading();
            break;
        case HomeModel::LoadState::unavailable:
            next = buildUnavailable();
            break;
        case HomeModel::LoadState::ready:
            next = buildReady();
            break;
    }
    // The old block leaves the layout and is hidden at once. Its destruction waits for the event
    // loop through deleteLater.
    if (content_) {
        stack_->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    content_ = next;
    makeTextSelectable(content_);
    // Index 1 puts the block under the header and above the trailing stretch.
    stack_->insertWidget(1, content_);
    emit contentShown();
}

QWidget* HomePaneView::buildLoading() {
    auto* frame = centredFrame();
    frame->setObjectName(QStringLiteral("homeLoading"));
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(new Spinner(Spinner::Size::regular, &HalvoroTheme::violet), 0,
                      Qt::AlignCenter);
    return frame;
}

QWidget* HomePaneView::buildUnavailable() {
    auto* frame = centredFrame();
    frame->setObjectName(QStringLiteral("homeUnavailable"));
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(8);
    layout->addStretch(1);
    auto* symbol = new QLabel;
    // Rendered at the widget's device pixel ratio so the 30 × 30 symbol stays sharp on
    // high-density screens.
    symbol->setPixmap(SystemSymbols::pixmap(u"exclamationmark.triangle", {30, 30},
                                            HalvoroTheme::inkFaint(), devicePixelRatioF()));
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(new KitText(tr("Usage data is unavailable"),
                                  KitFonts::system(15.5, QFont::DemiBold), &HalvoroTheme::ink),
                      0, Qt::AlignHCenter);
    auto* detail =
        new KitText(tr("Local storage couldn't be opened, so dashboard stats can't be shown."),
                    KitFonts::system(15), &HalvoroTheme::inkMuted, KitText::Mode::wrapping);
    detail->setAlignment(Qt::AlignHCenter);
    layout->addWidget(detail);
    layout->addStretch(1);
    return frame;
}

// From top to bottom: hotkey chips, the personalization and activity card, three stat cards
// sharing one row equally, and the modes panel.
QWidget* HomePaneView::buildReady() {
    const HomeStats& s = model_->stats();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("homeReady"));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(22);
    layout->addWidget(new HotkeyChipsHeader(model_->shortcutBindings()));

    auto* card = new CardSurface(24);
    auto* row = new QHBoxLayout;
    row->setSpacing(28);
    // The figures take the width their captions need; the personalization the rest.
    row->addWidget(new PersonalizationContent(s.personalization), 1);
    // A 1 px strip coloured through its palette's Window role, which autoFillBackground paints.
    auto* divider = new QWidget;
    divider->setFixedWidth(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, HalvoroTheme::hairline());
    divider->setPalette(palette);
    row->addWidget(divider);
    // Time saved is in seconds and is multiplied by 1000 to match the milliseconds given for total
    // duration; 90 s becomes 90000.
    row->addWidget(new ActivityContent(QString::number(s.totalWords),
                                       tr("%1 this week · this device").arg(s.wordsThisWeek),
                                       DashboardText::duration(s.totalDurationMs),
                                       s.averageWPM ? QString::number(*s.averageWPM) : kDash,
                                       DashboardText::duration(s.timeSavedSeconds * 1000),
                                       tr("vs typing at %1 WPM").arg(HomeModel::typingSpeed)));
    card->contentLayout()->addLayout(row);
    layout->addWidget(card);

    auto* stats = new QHBoxLayout;
    stats->setSpacing(16);
    stats->addWidget(
        new StatCard(
            QStringLiteral("checkmark.seal.fill"), tr("Injection reliability"),
            s.injectionReliability ? DashboardText::percent(*s.injectionReliability) : kDash,
            std::nullopt, tr("sent successfully")),
        1);
    stats->addWidget(
        usageCard(QStringLiteral("square.grid.2x2.fill"), tr("Where you dictate"), s.topApps), 1);
    stats->addWidget(usageCard(QStringLiteral("globe"), tr("Language mix"), s.languageMix), 1);
    layout->addLayout(stats);
    layout->addWidget(new ModesShortcutsPanel(model_->shortcutBindings()));
    return block;
}

}  // namespace halvoro
