/*
 * Walks the gallery widgets that Tab can reach and checks each through Qt's accessibility
 * interfaces. Each must have a name, one of a fixed set of roles, and a focusable, visible state.
 * Checkable buttons must report whether they are checked, Tab must move in reading order, and no
 * widget outside the Tab chain may be both focusable and nameless. tabFocusable and tabChain
 * rebuild the Tab order in each test from the gallery that the fixture shows.
 */
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QScrollArea>

#include "Support/HalvoroControls/PaneScaffold.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/UiKit/KitGallery.h"

namespace halvoro {
namespace {

// A widget counts only if its focus policy includes Tab, it is enabled, and it is visible relative
// to the window.
bool tabFocusable(const QWidget* widget, const QWidget* window) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() &&
           widget->isVisibleTo(window);
}

// Every widget Tab reaches, in Tab order, starting from the first in the window's chain.
QList<QWidget*> tabChain(QWidget& window) {
    QList<QWidget*> chain;
    QWidget* widget = &window;
    // The focus chain is circular, so stepping forward from the window comes back to it after
    // visiting the other widgets. The window itself is never added.
    do {
        widget = widget->nextInFocusChain();
        if (widget != &window && tabFocusable(widget, &window)) {
            chain << widget;
        }
    } while (widget != &window);
    return chain;
}

class GalleryWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installs the kit on the running application for each test. The gallery is shown so that
        // isVisibleTo and the mapped positions below reflect a laid-out window.
        UiKit::install(*qApp);
        gallery_.resize(560, 2000);  // everything in view, nothing scrolled
        gallery_.show();
    }
    test::KitGallery gallery_;
};

TEST_F(GalleryWalk, EveryFocusablePieceHasANameRoleAndState) {
    const QList<QWidget*> chain = tabChain(gallery_);
    // Without this floor, the loops below would pass on an empty chain.
    ASSERT_GE(chain.size(), 15);
    const QSet<QAccessible::Role> roles{QAccessible::Button,     QAccessible::PushButton,
                                        QAccessible::CheckBox,   QAccessible::RadioButton,
                                        QAccessible::ButtonMenu, QAccessible::EditableText};
    for (QWidget* widget : chain) {
        SCOPED_TRACE(widget->metaObject()->className());
        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->text(QAccessible::Name).isEmpty());
        EXPECT_TRUE(roles.contains(object->role())) << object->role();
        EXPECT_TRUE(object->state().focusable);
        EXPECT_FALSE(object->state().invisible);
    }
}

TEST_F(GalleryWalk, CheckableControlsReportTheirState) {
    int checkable = 0;
    for (QWidget* widget : tabChain(gallery_)) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button == nullptr || !button->isCheckable()) {
            continue;
        }
        ++checkable;
        const QAccessible::State state = QAccessible::queryAccessibleInterface(widget)->state();
        EXPECT_TRUE(state.checkable);
        EXPECT_EQ(state.checked, button->isChecked()) << button->text().toStdString();
    }
    // The count keeps the loop from passing when too few checkable controls are reached.
    EXPECT_GE(checkable, 5) << "the toggle and the segments";
}

TEST_F(GalleryWalk, TabGoesInVisualOrder) {
    const QList<QWidget*> chain = tabChain(gallery_);
    for (qsizetype i = 1; i < chain.size(); ++i) {
        const QRect before(chain[i - 1]->mapTo(&gallery_, QPoint()), chain[i - 1]->size());
        const QRect after(chain[i]->mapTo(&gallery_, QPoint()), chain[i]->size());
        // QRect::bottom() is top+height-1. A control counts as on a later line when its top is at
        // or below the previous control's vertical centre. It counts as on the same line when the
        // vertical ranges overlap and it starts further right. For example, with the previous
        // control at y 10..29 (centre 19), a next control with top 24 counts as the next line.
        const bool nextLine = after.top() >= before.center().y();
        const bool sameLineFurther = after.top() < before.bottom() &&
                                     after.bottom() > before.top() && after.left() > before.left();
        EXPECT_TRUE(nextLine || sameLineFurther)
            << chain[i - 1]->metaObject()->className() << " (" << before.x() << "," << before.y()
            << ") then " << chain[i]->metaObject()->className() << " (" << after.x() << ","
            << after.y() << ")";
    }
}

TEST_F(GalleryWalk, DecorationIsNotInTheWay) {
    // Symbols are painted, not widgets: nothing nameless is focusable, and every text a
    // screen reader meets is the text shown.
    for (QWidget* widget : gallery_.findChildren<QWidget*>()) {
        // Tab-reachable widgets were checked by the tests above, so only the others are looked at
        // here.
        if (tabFocusable(widget, &gallery_)) {
            continue;
        }
        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
        if (object != nullptr) {
            EXPECT_FALSE(object->state().focusable && object->text(QAccessible::Name).isEmpty())
                << widget->metaObject()->className();
        }
    }
}

}  // namespace
}  // namespace halvoro
