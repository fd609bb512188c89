#include "App/Panes/HistoryRowDelegate.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "App/Panes/AppBadge.h"
#include "Settings/HistoryListModel.h"
#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {

constexpr int kPadX = 13;
constexpr int kPadY = 11;
constexpr int kBadge = 30;
constexpr int kGap = 12;
constexpr int kCopySize = 20;

QRect cardRect(const QRect& itemRect) {
    return QRect(itemRect.left(), itemRect.top(), itemRect.width(),
                 HistoryRowDelegate::kCardHeight);
}

int textLeft(const QRect& card) {
    return card.left() + kPadX + kBadge + kGap;
}

QString notStoredText() {
    return HistoryRowDelegate::tr("Text not stored — transcript history was off for this session");
}

}  // namespace

QRect HistoryRowDelegate::copyRect(const QRect& itemRect) {
    const QRect card = cardRect(itemRect);
    return QRect(card.right() - kPadX - kCopySize + 1, card.center().y() - kCopySize / 2, kCopySize,
                 kCopySize);
}

QRect HistoryRowDelegate::textLineRect(const QRect& itemRect) {
    const QRect card = cardRect(itemRect);
    const int right = copyRect(itemRect).left() - 8;
    return QRect(textLeft(card), card.top() + kPadY, std::max(0, right - textLeft(card)), 19);
}

QSize HistoryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kCardHeight + kRowSpacing);
}

void HistoryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    const QRectF cardF = QRectF(card);
    ContinuousCorners::fill(*painter, cardF, 11, HalvoroTheme::card());
    QColor border = HalvoroTheme::hairline();
    border.setAlphaF(border.alphaF() * 0.9f);
    const bool current = option.state.testFlag(QStyle::State_HasFocus);
    ContinuousCorners::strokeInside(*painter, cardF, 11, border, 1);
    if (current) {
        FocusRing::paint(*painter, cardF, 11);
    }

    const QString app = index.data(HistoryListModel::appLabelRole).toString();
    const QRectF badge(card.left() + kPadX, card.center().y() - kBadge / 2.0 + 0.5, kBadge, kBadge);
    ContinuousCorners::fill(*painter, badge, 8, AppBadge::color(app));
    painter->setFont(KitFonts::system(14, QFont::Bold));
    painter->setPen(Qt::white);
    painter->drawText(badge, Qt::AlignCenter, AppBadge::initial(app));

    const QRect textLine = textLineRect(option.rect);
    const QVariant snippet = index.data(HistoryListModel::snippetRole);
    QFont textFont = KitFonts::system(14);
    if (snippet.isValid()) {
        painter->setPen(HalvoroTheme::ink());
    } else {
        textFont.setItalic(true);
        painter->setPen(HalvoroTheme::placeholder());
    }
    painter->setFont(textFont);
    const QString text = snippet.isValid() ? snippet.toString() : notStoredText();
    // One line: a stored transcript may hold line breaks.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter->drawText(textLine, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(textFont).elidedText(line, Qt::ElideRight, textLine.width()));

    // The detail line: time, app, language, words, landed, spaced 8.
    const QFont detailFont = KitFonts::system(12.5);
    const QFontMetrics detailMetrics(detailFont);
    painter->setFont(detailFont);
    QStringList parts{index.data(HistoryListModel::timeLabelRole).toString(), app,
                      index.data(HistoryListModel::languageLabelRole).toString()};
    const QVariant words = index.data(HistoryListModel::wordCountRole);
    if (words.isValid()) {
        parts.append(tr("%1 words").arg(words.toLongLong()));
    }
    const bool landed = index.data(HistoryListModel::landedRole).toBool();
    QRect detail(textLine.left(), textLine.bottom() + 4, textLine.width(), 16);
    int x = detail.left();
    auto draw = [&](const QString& part, const QColor& color) {
        const int room = detail.right() - x;
        if (room <= 0) {
            return;
        }
        painter->setPen(color);
        const QString shown = detailMetrics.elidedText(part, Qt::ElideRight, room);
        painter->drawText(QRect(x, detail.top(), room, detail.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += detailMetrics.horizontalAdvance(shown) + 8;
    };
    for (const QString& part : parts) {
        draw(part, HalvoroTheme::inkFaint());
    }
    if (landed) {
        draw(tr("✓ landed"), HalvoroTheme::inkFaint());
    } else {
        draw(tr("⚠ not landed"), HalvoroTheme::cautionText());
    }

    if (snippet.isValid()) {
        SystemSymbols::paint(*painter, copyRect(option.rect), u"doc.on.doc", 13.5,
                             HalvoroTheme::inkFaint());
    }
    painter->restore();
}

bool HistoryRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            copyRect(option.rect).contains(mouse->position().toPoint()) &&
            index.data(HistoryListModel::snippetRole).isValid()) {
            emit copyRequested(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* HistoryRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setReadOnly(true);
    editor->setFrame(false);
    editor->setFont(KitFonts::system(14));
    editor->setAccessibleName(tr("Dictation text"));
    return editor;
}

void HistoryRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant snippet = index.data(HistoryListModel::snippetRole);
    auto* field = static_cast<QLineEdit*>(editor);
    field->setText(snippet.isValid() ? snippet.toString() : notStoredText());
    field->setCursorPosition(0);
    field->selectAll();
}

void HistoryRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
    editor->setGeometry(textLineRect(option.rect));
}

}  // namespace halvoro
