/*
 * Builds the signed-in sidebar and keeps its checkable rows in step with the window model's
 * selected pane. The constructor lays out the brand, a scrolling list of navigation rows, a pinned
 * Help row and the account row. Each row is registered through addRow in top-to-bottom order, and
 * that order in rows_ is also the order Up and Down walk. A toggle of a row sets the model's pane,
 * then showSelection checks exactly the row of the model's pane. While showSelection runs,
 * showingSelection_ makes the row handlers ignore the toggles it causes. Once all rows exist, the
 * column widens if a translated title needs more room.
 */
#include "App/MainWindow/SidebarView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "App/MainWindow/AccountIdentity.h"
#include "App/MainWindow/BrandMark.h"
#include "App/MainWindow/MainWindowModel.h"
#include "Support/HalvoroControls/Avatar.h"
#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/DropShadow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {

// One navigation row: the symbol and title, on the active fill while checked.
class NavigationRow final : public QAbstractButton {
  public:
    NavigationRow(const QString& title, QString glyph, QWidget* parent)
        : QAbstractButton(parent), glyph_(std::move(glyph)) {
        setText(title);
        setAccessibleName(title);
        setCheckable(true);
        // Exclusivity does not come from Qt's auto-exclusive grouping: SidebarView::showSelection
        // sets every row's checked state itself.
        setAutoExclusive(false);
        // As wide as the column, never wider: a long title must not push the list past it.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // The active fill's shadow falls on the sidebar, outside the row: a layer there
        // while the row is selected, none otherwise.
        connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
            // The shadow is attached only on the first check and is kept until the row is
            // unchecked.
            if (checked && !shadow_) {
                shadow_ = DropShadow::attach(
                    this,
                    [] {
                        return ShadowSpec{HalvoroTheme::dock().itemActiveShadow, 8, {0, 5}};
                    },
                    9);
            } else if (!checked && shadow_) {
                // Deleting through the QPointer leaves shadow_ null, so the next check attaches a
                // fresh layer.
                delete shadow_.data();
            }
        });
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(KitFonts::system(16, QFont::DemiBold));
        // The width is 11 of leading padding, a 21-wide glyph, an 11 gap, the title, then 11 of
        // trailing padding. The height is 8 + max(font height, 21) + 8. A 60-px title, for
        // example, gives a row 114 wide.
        return {11 + 21 + 11 + metrics.horizontalAdvance(text()) + 11,
                8 + std::max(metrics.height(), 21) + 8};
    }

    // The narrowest row that shows the title whole, selected (in the bolder weight), with
    // `trailing` pixels between the title and the row's end.
    int widthForWholeTitle(int trailing) const {
        // The advance is measured in floating point and rounded up, so a fractional title width
        // never loses a pixel. An advance of 120.3 with trailing 3 gives 121 + 43 + 3 = 167.
        const QFontMetricsF metrics(KitFonts::system(16, QFont::DemiBold));
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 11 + 21 + 11 +
               trailing;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const DockPalette dock = HalvoroTheme::dock();
        // The half-pixel inset keeps the antialiased edge of the pill inside the widget's
        // rectangle.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isChecked()) {
            painter.fillPath(ContinuousCorners::path(box, 9), dock.itemActiveFill.brush(box));
        }
        const QColor ink = isChecked() ? dock.itemActiveText : dock.itemText;
        const QRectF glyph(11, 0, 21, height());
        SystemSymbols::paint(painter, glyph, glyph_, 16, ink);
        painter.setPen(ink);
        // The selected title is drawn DemiBold, the same weight sizeHint and widthForWholeTitle
        // measure, so checking a row never needs more room than was reserved.
        const QFont font = KitFonts::system(16, isChecked() ? QFont::DemiBold : QFont::Medium);
        painter.setFont(font);
        // A title a little wider than its room may use the trailing padding; beyond that
        // it elides rather than being cut.
        const qreal room = width() - (11 + 21 + 11) - 3;
        // For example, a row 188 wide leaves room = 188 − 43 − 3 = 142 for the title.
        painter.drawText(QRectF(11 + 21 + 11, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetricsF(font).elidedText(text(), Qt::ElideRight, room));
        if (keyboardFocus_) {
            FocusRing::paint(painter, box.adjusted(1, 1, -1, -1), 9);
        }
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void focusInEvent(QFocusEvent* event) override {
        // This remembers whether the focus arrived by keyboard, because paintEvent draws the ring
        // only in that case.
        keyboardFocus_ = FocusRing::fromKeyboard(event);
        QAbstractButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        // The flag is cleared on focus loss, so a later focus by mouse shows no ring.
        keyboardFocus_ = false;
        QAbstractButton::focusOutEvent(event);
    }

  private:
    QString glyph_;
    QPointer<DropShadow> shadow_;
    bool keyboardFocus_ = false;
};

// The account row: avatar, name and address on the account chip.
class AccountRow final : public QAbstractButton {
  public:
    AccountRow(const std::optional<QString>& email, QWidget* parent) : QAbstractButton(parent) {
        const AccountIdentity identity = AccountIdentity::from(email);
        // With no address or no derived display name, the row falls back to the translated
        // "Account" and "Not signed in".
        const QString name = identity.displayName.value_or(SidebarView::tr("Account"));
        const QString address = email.value_or(SidebarView::tr("Not signed in"));
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // The display name is the button's text and the start of its accessible name, which also
        // carries the address.
        setText(name);
        setAccessibleName(name + QStringLiteral(", ") + address);

        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 10, 8, 10);
        layout->setSpacing(10);
        auto* avatar = new Avatar(identity.initials, 30, this);
        // The avatar and the texts ignore the mouse, so every click on the chip reaches the button
        // itself.
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(avatar);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* nameText = new KitText(
            name, KitFonts::system(15, QFont::DemiBold),
            [] { return HalvoroTheme::dock().accountName; }, KitText::Mode::elided, this);
        auto* addressText = new KitText(
            address, KitFonts::system(14), [] { return HalvoroTheme::dock().accountSub; },
            KitText::Mode::elided, this);
        nameText->setObjectName(QStringLiteral("accountName"));
        addressText->setObjectName(QStringLiteral("accountEmail"));
        for (KitText* text : {nameText, addressText}) {
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            text->setTextInteractionFlags(Qt::NoTextInteraction);
            texts->addWidget(text);
        }
        layout->addLayout(texts, 1);
    }

    // The narrowest row that shows the title whole, selected (in the bolder weight).
    int widthForWholeTitle() const {
        const QFontMetricsF metrics(KitFonts::system(16, QFont::DemiBold));
        // This uses the same arithmetic as NavigationRow::widthForWholeTitle with 3 trailing
        // pixels, measured in the navigation rows' 16-pt DemiBold.
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 11 + 21 + 11 + 3;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const DockPalette dock = HalvoroTheme::dock();
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = ContinuousCorners::path(box, 10);
        // The chip's fill follows the checked state; the border is stroked only when the palette
        // supplies one.
        painter.fillPath(path, (isChecked() ? dock.accountActive : dock.accountChip).brush(box));
        if (dock.accountChipBorder) {
            painter.strokePath(path, QPen(*dock.accountChipBorder, 1));
        }
        if (keyboardFocus_) {
            FocusRing::paint(painter, box.adjusted(1, 1, -1, -1), 10);
        }
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void focusInEvent(QFocusEvent* event) override {
        keyboardFocus_ = FocusRing::fromKeyboard(event);
        QAbstractButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        keyboardFocus_ = false;
        QAbstractButton::focusOutEvent(event);
    }

  private:
    bool keyboardFocus_ = false;
};

// The title is an untranslated literal marked with QT_TR_NOOP and is translated with tr() when the
// row is built.
struct RowSpec {
    const char* title;
    const char* glyph;
    MainPane pane;
};

}  // namespace

SidebarView::SidebarView(MainWindowModel* model, std::optional<QString> accountEmail,
                         QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("sidebar"));
    DropShadow::markHost(this);  // the selected row's shadow falls on the column
    // This is a provisional width; it is replaced once every row exists and the titles can be
    // measured.
    setFixedWidth(columnWidth);
    auto* column = new QVBoxLayout(this);
    // These 12-px side margins are the 12 + 12 added to each row width in the width check below.
    column->setContentsMargins(12, 30, 12, 14);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 8, 12);
    header->setSpacing(8);
    auto* brand = new KitText(
        tr("Halvoro"), KitFonts::system(19, QFont::Bold),
        [] { return HalvoroTheme::dock().brandText; }, KitText::Mode::oneLine, this);
    brand->setTextInteractionFlags(Qt::NoTextInteraction);
    header->addWidget(new BrandMark(
        22, [] { return HalvoroTheme::dock().brandTint; }, this));
    header->addWidget(brand);
    header->addStretch(1);
    column->addLayout(header);

    // The list is created without a parent; the scroll area takes it over through setWidget.
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(2);
    const RowSpec top[] = {
        {QT_TR_NOOP("Home"), "house.fill", MainPane::home},
        {QT_TR_NOOP("History"), "clock.fill", MainPane::history},
        {QT_TR_NOOP("Dictionary"), "character.book.closed.fill", MainPane::dictionary},
    };
    const RowSpec settings[] = {
        {QT_TR_NOOP("Shortcuts"), "command", MainPane::shortcuts},
        {QT_TR_NOOP("Voice & Language"), "globe", MainPane::voiceLanguage},
        {QT_TR_NOOP("Writing & Style"), "pencil", MainPane::writingStyle},
        {QT_TR_NOOP("Assistant"), "sparkles", MainPane::assistant},
        {QT_TR_NOOP("Appearance"), "paintpalette.fill", MainPane::appearance},
        {QT_TR_NOOP("Privacy & Data"), "lock.shield.fill", MainPane::privacyData},
    };
    // The registration order sets the Up/Down order: top rows, then settings rows, then Help &
    // About, then the account row.
    for (const RowSpec& spec : top) {
        auto* row = new NavigationRow(tr(spec.title), spec.glyph, list);
        listLayout->addWidget(row);
        addRow(row, spec.pane);
    }
    // The heading is not registered through addRow, so arrow keys pass straight from Dictionary to
    // Shortcuts.
    auto* heading = new KitText(
        tr("Settings").toUpper(), KitFonts::tracked(KitFonts::system(12.5, QFont::DemiBold), 1),
        [] { return HalvoroTheme::dock().group; }, KitText::Mode::oneLine, list);
    heading->setTextInteractionFlags(Qt::NoTextInteraction);
    heading->setContentsMargins(10, 16, 10, 6);
    listLayout->addWidget(heading);
    for (const RowSpec& spec : settings) {
        auto* row = new NavigationRow(tr(spec.title), spec.glyph, list);
        listLayout->addWidget(row);
        addRow(row, spec.pane);
    }
    listLayout->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    // The list is resized to the viewport, so its rows always take the column's inner width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The viewport, the list and the scroll area are all transparent, so the sidebar's own
    // paintEvent background shows behind the rows.
    scroll->viewport()->setAutoFillBackground(false);
    list->setObjectName(QStringLiteral("paneList"));
    list->setStyleSheet(QStringLiteral("#paneList { background: transparent; }"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    column->addWidget(scroll, 1);
    column->addSpacing(8);

    // Help & About and the account row sit outside the scroll area, so they stay pinned to the
    // bottom.
    auto* help = new NavigationRow(tr("Help & About"), "questionmark.circle", this);
    column->addWidget(help);
    addRow(help, MainPane::helpAbout);
    auto* account = new AccountRow(accountEmail, this);
    account->setObjectName(QStringLiteral("accountRow"));
    column->addWidget(account);
    addRow(account, MainPane::account);

    // Some languages' pane titles are longer than the column is wide: it widens to the
    // longest rather than cut one off, and then gives the selected title its whole trailing
    // padding, so the bold text never meets the pill's edge. A title that fits the column
    // by using a little of that padding keeps the column as it is.
    int width = columnWidth;
    // A row counts only if its title does not fit even using 3 trailing pixels. For example, a
    // 150-px title gives 150 + 46 + 24 = 220 > 212, so the width becomes 150 + 54 + 24 = 228. A
    // 140-px title gives 210, so the column stays at 212.
    for (const auto& [pane, row] : rows_) {
        if (const auto* navigation = dynamic_cast<NavigationRow*>(row);
            navigation != nullptr && navigation->widthForWholeTitle(3) + 12 + 12 > columnWidth) {
            width = std::max(width, navigation->widthForWholeTitle(11) + 12 + 12);
        }
    }
    setFixedWidth(width);

    // Without a model the sidebar never updates, and showSelection checks the Home row.
    if (model_) {
        connect(model_, &MainWindowModel::selectedPaneChanged, this, &SidebarView::showSelection);
    }
    showSelection();
}

void SidebarView::addRow(QAbstractButton* row, MainPane pane) {
    rows_.append({pane, row});
    // The filter routes each row's key presses to SidebarView::eventFilter for arrow and Return
    // handling.
    row->installEventFilter(this);
    // Toggled rather than clicked: a screen reader's "Toggle" action checks the row without
    // a click, and must switch the pane all the same.
    connect(row, &QAbstractButton::toggled, this, [this, pane](bool checked) {
        // These are toggles caused by showSelection itself; acting on them would send the
        // unchecked states back as user actions.
        if (showingSelection_) {
            return;
        }
        if (checked && model_) {
            model_->setSelectedPane(pane);
        }
        showSelection();  // nothing unchecks the selected row
    });
}

void SidebarView::showSelection() {
    const MainPane selected = model_ ? model_->selectedPane() : MainPane::home;
    // The rollback restores the previous value on exit, so a nested call leaves the guard set for
    // its caller.
    const QScopedValueRollback guard(showingSelection_, true);
    for (const auto& [pane, row] : rows_) {
        row->setChecked(pane == selected);
    }
}

// This is a linear search over rows_; it returns null for a pane that has no row.
QAbstractButton* SidebarView::row(MainPane pane) const {
    for (const auto& [rowPane, row] : rows_) {
        if (rowPane == pane) {
            return row;
        }
    }
    return nullptr;
}

QList<QAbstractButton*> SidebarView::rows() const {
    QList<QAbstractButton*> all;
    for (const auto& entry : rows_) {
        all.append(entry.second);
    }
    return all;
}

// Up and Down are consumed even at either end of the list, so the focus never leaves the column by
// arrow key. Up on the first row, for example, gives next = −1 and nothing moves.
bool SidebarView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QList<QAbstractButton*> all = rows();
        const auto index = all.indexOf(qobject_cast<QAbstractButton*>(watched));
        if (index >= 0 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const auto next = index + (key == Qt::Key_Down ? 1 : -1);
            if (next >= 0 && next < all.size()) {
                // A keyboard focus reason is passed, and focusInEvent hands it on to
                // FocusRing::fromKeyboard.
                all[next]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        if (index >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // click() on the already selected row unchecks it. The toggled(false) then leaves the
            // model alone, and showSelection checks the row again.
            all[index]->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SidebarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const DockPalette dock = HalvoroTheme::dock();
    // The whole column is filled from the dock palette's background brush, then an optional 1-px
    // hairline is drawn down the right edge.
    painter.fillRect(rect(), dock.background.brush(rect()));
    if (dock.trailingHairline) {
        painter.fillRect(QRect(width() - 1, 0, 1, height()), *dock.trailingHairline);
    }
}

}  // namespace halvoro
