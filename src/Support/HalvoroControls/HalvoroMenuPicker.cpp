/*
 * A button showing the selected option's label and a chevron; it pops up a menu of all options.
 * The selection is a QVariant matched against the option values by currentLabel, which both
 * sizeHint and paintEvent use. Choosing a menu item only emits activated with that value and
 * leaves the selection alone; the caller sets it with setSelection. Click, Return, Enter and
 * Alt+Down all go through openMenu, which hands back the existing menu while menu_ is set.
 */
#include "Support/HalvoroControls/HalvoroMenuPicker.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <cmath>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {
constexpr int kInsetX = 12;
constexpr int kInsetY = 7;
constexpr int kSpacing = 6;
constexpr int kChevron = 11;
constexpr qreal kRadius = 8;
}  // namespace

HalvoroMenuPicker::HalvoroMenuPicker(const KitOptions& options, QWidget* parent)
    : QAbstractButton(parent), options_(options) {
    setFont(KitFonts::system(15, QFont::DemiBold));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &HalvoroMenuPicker::openMenu);
    // An empty QVariant sets up the accessible description and geometry from the start; unless
    // some option holds an empty value, the label starts empty.
    setSelection(QVariant());
}

void HalvoroMenuPicker::setSelection(const QVariant& value) {
    selection_ = value;
    setAccessibleDescription(currentLabel());
    // The width depends on the label, so the layout must ask for the size again.
    updateGeometry();
    update();
}

QString HalvoroMenuPicker::currentLabel() const {
    for (const KitOption& option : options_) {
        // QVariant equality decides the match and the first match wins, so a duplicate value shows
        // the earlier option's label.
        if (option.value == selection_) {
            return option.label;
        }
    }
    // With no match the label is empty and the picker shows only the chevron.
    return {};
}

QMenu* HalvoroMenuPicker::openMenu() {
    if (menu_ != nullptr) {
        return menu_;
    }
    auto* menu = new QMenu(this);
    // The menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setPalette(KitPalette::light());
    for (const KitOption& option : options_) {
        // Labels double each '&' so they are not read as mnemonics.
        QAction* item = menu->addAction(QString(option.label).replace(u'&', QStringLiteral("&&")));
        // The value is copied into the lambda, so each action emits its own option's value.
        const QVariant value = option.value;
        connect(item, &QAction::triggered, this, [this, value] { emit activated(value); });
    }
    menu_ = menu;
    // popup does not block; the menu opens 2 pixels below the picker's bottom edge, aligned with
    // its left edge.
    menu->popup(mapToGlobal(QPoint(0, height() + 2)));
    return menu;
}

QSize HalvoroMenuPicker::sizeHint() const {
    const QFontMetrics metrics(font());
    const QString label = currentLabel();
    const int text = static_cast<int>(std::ceil(metrics.horizontalAdvance(label)));
    // Example: a label advance of 52.3 gives 53 + 6 + 11 = 70, plus 24 for the insets, so 94 wide.
    // An empty label drops the text and its gap, giving 11 + 24 = 35.
    const int content = (label.isEmpty() ? 0 : text + kSpacing) + kChevron;
    return {content + 2 * kInsetX, metrics.height() + 2 * kInsetY};
}

void HalvoroMenuPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = rect();
    ContinuousCorners::fill(painter, face, kRadius, Qt::white);
    ContinuousCorners::strokeInside(painter, face, kRadius, HalvoroTheme::hairlineStrong());
    const QString label = currentLabel();
    qreal x = kInsetX;
    if (!label.isEmpty()) {
        // The text box runs from kInsetX to the start of the gap before the chevron. The chevron
        // then lands at width - kInsetX - kChevron, kInsetX from the right edge.
        const QRectF text(x, 0, width() - kInsetX - kChevron - kSpacing - x, height());
        painter.setFont(font());
        painter.setPen(HalvoroTheme::ink());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
        x = text.right() + kSpacing;
    }
    SystemSymbols::paint(painter, QRectF(x, 0, kChevron, height()), u"chevron.down", kChevron,
                         HalvoroTheme::inkFaint());
    if (keyboardFocus_ && hasFocus()) {
        FocusRing::paint(painter, face, kRadius);
    }
}

void HalvoroMenuPicker::keyPressEvent(QKeyEvent* event) {
    // Alt must be the only modifier held; Alt+Shift+Down does not count.
    const bool altDown = event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || altDown) {
        openMenu();
        event->accept();
        return;
    }
    // Other keys, Space among them, reach the base class, whose click also opens the menu through
    // the clicked connection.
    QAbstractButton::keyPressEvent(event);
}

void HalvoroMenuPicker::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = FocusRing::fromKeyboard(event);
    QAbstractButton::focusInEvent(event);
}

void HalvoroMenuPicker::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

}  // namespace halvoro
