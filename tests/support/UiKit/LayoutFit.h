#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include "Support/HalvoroTheme/CardSurface.h"

namespace halvoro::test {

// Whether a laid-out screen shows everything whole: each text as tall as its lines need at
// its width (a one-line text also as wide as its line), each field and button as tall as it
// asks, none of them cut by an ancestor, and each card inside its parent. A scroll area's
// content may run past it downwards, which scrolls, never sideways. The findings name the
// widget, its text and its geometry; an empty list is a screen that fits.
class LayoutFit {
  public:
    // Lets nested layouts settle: each level's new size reaches the next in a later event.
    static void settle() {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    static QStringList faults(const QWidget& root) {
        QStringList found;
        for (const QWidget* widget : root.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&root) || widget->size().isEmpty()) {
                continue;
            }
            if (const auto* card = qobject_cast<const CardSurface*>(widget)) {
                const QRect inParent = card->geometry();
                if (!card->parentWidget()->rect().contains(inParent) ||
                    shown(*card, root) != card->rect()) {
                    found << name(*card) + QStringLiteral(": card outside its parent");
                }
                continue;
            }
            if (!isWatched(*widget)) {
                continue;
            }
            if (const QString missing = shortfall(*widget); !missing.isEmpty()) {
                found << name(*widget) + QStringLiteral(": ") + missing;
            } else if (shown(*widget, root) != widget->rect()) {
                found << name(*widget) + QStringLiteral(": cut by an ancestor");
            }
        }
        return found;
    }

  private:
    // Texts (leaves that wrap, labels), fields and buttons; not the plain containers.
    static bool isWatched(const QWidget& widget) {
        if (qobject_cast<const QLabel*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
            qobject_cast<const QAbstractButton*>(&widget)) {
            return true;
        }
        return widget.layout() == nullptr && widget.hasHeightForWidth() &&
               widget.findChildren<QWidget*>().isEmpty();
    }

    static QString shortfall(const QWidget& widget) {
        const QSize hint = widget.sizeHint();
        if (widget.hasHeightForWidth()) {
            const int needed = widget.heightForWidth(widget.width());
            if (widget.height() < needed) {
                return QStringLiteral("%1 px tall, its lines need %2")
                    .arg(widget.height())
                    .arg(needed);
            }
            return {};
        }
        const bool fixedWidth = widget.sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
        if (fixedWidth && qobject_cast<const QLabel*>(&widget) && widget.width() < hint.width()) {
            return QStringLiteral("%1 px wide, its line needs %2")
                .arg(widget.width())
                .arg(hint.width());
        }
        if (hint.isValid() && widget.height() < hint.height()) {
            return QStringLiteral("%1 px tall, it asks for %2")
                .arg(widget.height())
                .arg(hint.height());
        }
        return {};
    }

    // The part of `widget` (in its own coordinates) that its ancestors up to `root` leave in
    // view; a scroll area's viewport clips only sideways, and its content is checked up to
    // there.
    static QRect shown(const QWidget& widget, const QWidget& root) {
        QRect area = widget.rect();
        QPoint offset(0, 0);  // widget's origin in the current ancestor
        const QWidget* child = &widget;
        for (const QWidget* parent = widget.parentWidget(); parent != nullptr && child != &root;
             child = parent, parent = parent->parentWidget()) {
            offset += child->pos();
            QRect bounds = parent->rect().translated(-offset);
            const auto* scroll = qobject_cast<const QScrollArea*>(parent->parentWidget());
            if (scroll != nullptr && scroll->viewport() == parent) {
                bounds.setTop(area.top());
                bounds.setBottom(area.bottom());
                return area & bounds;  // what lies above or below scrolls into view
            }
            area &= bounds;
        }
        return area;
    }

    static QString name(const QWidget& widget) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            text = button->text().isEmpty() ? button->accessibleName() : button->text();
        } else if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
            text = field->placeholderText();
        } else {
            text = widget.accessibleName();
        }
        const QRect g = widget.geometry();
        return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
            .arg(QString::fromLatin1(widget.metaObject()->className()), text.left(60))
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height());
    }
};

}  // namespace halvoro::test
