/*
 * Drives ShortcutsPaneView over a ShortcutsModel built on a scratch UserDefaults. It checks the
 * rows the pane builds, their accessible names and tooltips, collision messages and when edits are
 * saved, adding and removing bindings, focus and tab order across a row rebuild, and how far the
 * page scrolls. Each test first calls open() with the stored bindings, then settle() so the rows
 * an edit replaced are gone. Only then do control() and messages() pick visible widgets by object
 * names of the form "<binding id>/<part>", such as "a/key" or "b/remove".
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "App/Panes/ShortcutsPaneView.h"
#include "Platform/UserDefaults.h"
#include "Settings/ShortcutsModel.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/AddChip.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneScaffold.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

class ShortcutsPaneTest : public ::testing::Test {
  protected:
    // Runs before every test, so each pane is built with UiKit installed on the running
    // QApplication.
    void SetUp() override {
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    // The bindings are written into defaults before the model is built on those same defaults. The
    // save callback only counts calls, which lets tests check when the model saves. The id
    // callback hands out "new-1", "new-2" and so on for added bindings.
    void open(std::vector<ActionBinding> stored) {
        AppPreferences::saveActionBindings(stored, defaults);
        model = std::make_unique<ShortcutsModel>(
            defaults, [this](const std::vector<ActionBinding>&) { ++saves; }, nullptr,
            [this] { return QString("new-%1").arg(++ids); });
        pane = std::make_unique<ShortcutsPaneView>(model.get());
        // A fixed 820 x 900 gives every test the same layout to look at.
        pane->resize(820, 900);
        pane->show();
    }

    // Lets the rows replaced by the last edit go.
    void settle() { test::spin(50ms); }

    // Returns the first descendant of rowsBox with this object name that is visible relative to
    // the pane, or nullptr when none is. Skipping hidden matches matters because a replaced row
    // can still carry the same names until it is deleted.
    template <typename T>
    T* control(const QString& name) const {
        for (T* widget : pane->rowsBox()->findChildren<T*>(name)) {
            if (widget->isVisibleTo(pane.get())) {
                return widget;
            }
        }
        return nullptr;
    }

    // Collects the texts of the visible collision messages only, so the list's size is the number
    // of rows currently showing one.
    QStringList messages() const {
        QStringList texts;
        for (KitText* text : pane->rowsBox()->findChildren<KitText*>("collisionMessage")) {
            if (text->isVisibleTo(pane.get())) {
                texts.append(text->text());
            }
        }
        return texts;
    }

    // Every binding built here has showOnHome set, which is why new rows' "home" toggles are
    // expected on.
    static ActionBinding binding(const QString& id, ActionKind action, ModifierHotkey key,
                                 bool enabled = true) {
        ActionBinding b;
        b.id = id;
        b.action = action;
        b.hotkey = key;
        b.enabled = enabled;
        b.showOnHome = true;
        return b;
    }

    // A scratch store per fixture, so stored bindings and the activation mode never leak between
    // tests.
    UserDefaults defaults;
    std::unique_ptr<ShortcutsModel> model;
    std::unique_ptr<ShortcutsPaneView> pane;
    // Counts calls to the model's save callback; open() does not reset it, so it counts from
    // fixture creation.
    int saves = 0;
    // Source of the generated ids; incremented before use, so the first added binding is "new-1".
    int ids = 0;
};

}  // namespace

TEST_F(ShortcutsPaneTest, RowsNameTheirControlsAndDividersSitBetweenThem) {
    open({binding("a", ActionKind::dictate, ModifierHotkey::rightCommand),
          binding("b", ActionKind::ask, ModifierHotkey::rightOption)});
    settle();
    ASSERT_EQ(model->bindings().size(), 2u);
    EXPECT_FALSE(pane->emptyText()->isVisibleTo(pane.get()));
    // The divider has no meta-object of its own: look at the types themselves.
    QStringList kinds;
    // Only direct children are listed, so each row's own controls are not counted; two bindings
    // must give row, divider, row, with no divider after the last row.
    for (QWidget* child :
         pane->rowsBox()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        kinds.append(dynamic_cast<CardDivider*>(child) ? "divider" : "row");
    }
    EXPECT_EQ(kinds, QStringList({"row", "divider", "row"}));
    auto* on = control<HalvoroToggle>("a/on");
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->accessibleName(), title(ActionKind::dictate) + " on");
    EXPECT_EQ(control<HalvoroToggle>("a/home")->accessibleName(),
              title(ActionKind::dictate) + " on Home");
    EXPECT_EQ(control<QAbstractButton>("b/remove")->toolTip(), "Remove this shortcut");
    auto* picker = control<HalvoroMenuPicker>("a/key");
    // The key picker offers seven keys, and its label shows the stored key.
    ASSERT_EQ(picker->options().size(), 7);
    EXPECT_EQ(picker->currentLabel(), title(ModifierHotkey::rightCommand));
    QStringList modes;
    for (const KitOption& option : pane->modeControl()->options()) {
        modes.append(option.label);
    }
    EXPECT_EQ(modes, QStringList({"Tap to start, tap to stop", "Hold to talk"}));
}

// A screen reader lists the remove buttons by name alone: each names the shortcut it
// removes, two rows of one action apart by their keys, and a new key renames it.
TEST_F(ShortcutsPaneTest, EachRemoveButtonNamesTheShortcutItRemoves) {
    open({binding("a", ActionKind::dictate, ModifierHotkey::rightCommand),
          binding("b", ActionKind::dictate, ModifierHotkey::leftOption),
          binding("c", ActionKind::ask, ModifierHotkey::rightOption, false)});
    settle();
    const auto name = [&](const QString& id) {
        return control<QAbstractButton>(id + "/remove")->accessibleName();
    };
    EXPECT_EQ(name("a"), "Remove the Dictate shortcut on " + title(ModifierHotkey::rightCommand));
    EXPECT_EQ(name("b"), "Remove the Dictate shortcut on " + title(ModifierHotkey::leftOption));
    EXPECT_EQ(name("c"), "Remove the Ask shortcut on " + title(ModifierHotkey::rightOption));
    for (const char* id : {"a", "b", "c"}) {
        EXPECT_EQ(control<QAbstractButton>(QString(id) + "/remove")->toolTip(),
                  "Remove this shortcut");
    }

    // Picking a key is simulated by emitting activated with the hotkey's enum value cast to int.
    control<HalvoroMenuPicker>("b/key")->activated(static_cast<int>(ModifierHotkey::rightShift));
    settle();
    // The accessible name follows the new key once the rows are rebuilt.
    EXPECT_EQ(name("b"), "Remove the Dictate shortcut on " + title(ModifierHotkey::rightShift));
}

TEST_F(ShortcutsPaneTest, ACollisionShowsUnderBothRowsAndTurningOneOffSaves) {
    open({binding("a", ActionKind::dictate, ModifierHotkey::rightCommand),
          binding("b", ActionKind::ask, ModifierHotkey::rightOption)});
    // Moving b onto a's key (right command) makes the two rows collide.
    control<HalvoroMenuPicker>("b/key")->activated(static_cast<int>(ModifierHotkey::rightCommand));
    settle();
    // The message shows under both colliding rows, not just the edited one.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(saves, 0) << "nothing is saved while a message stands";
    // Turning b off ends the collision, so the model saves once and both messages go.
    control<HalvoroToggle>("b/on")->click();
    settle();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(control<HalvoroToggle>("b/on")->isOn());
}

TEST_F(ShortcutsPaneTest, TextsOfRowsRebuiltByAnEditCanStillBeSelected) {
    open({binding("a", ActionKind::dictate, ModifierHotkey::rightCommand),
          binding("b", ActionKind::ask, ModifierHotkey::rightOption)});
    settle();
    // The edit rebuilds the rows and adds the two collision messages, whose texts are checked
    // below.
    control<HalvoroMenuPicker>("b/key")->activated(static_cast<int>(ModifierHotkey::rightCommand));
    settle();
    ASSERT_EQ(messages().size(), 2);
    int checked = 0;
    for (KitText* text : pane->rowsBox()->findChildren<KitText*>()) {
        // Elided texts and texts that let mouse events through are skipped; only the others are
        // expected to take a click and stay selectable.
        if (!text->isVisibleTo(pane.get()) || text->mode() == KitText::Mode::elided ||
            text->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            continue;
        }
        ++checked;
        EXPECT_EQ(text->focusPolicy(), Qt::ClickFocus) << text->text().toStdString();
        // A press and release at the text's left edge, halfway down, stands in for a user's click.
        QTest::mousePress(text, Qt::LeftButton, {}, QPoint(1, text->height() / 2));
        QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(1, text->height() / 2));
        EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse)
            << text->text().toStdString();
    }
    EXPECT_GE(checked, 2) << "the collision messages under both rows";
}

TEST_F(ShortcutsPaneTest, AddedBindingsComeLastOnTheFirstFreeKey) {
    open({binding("a", ActionKind::dictate, ModifierHotkey::rightOption)});
    // The single stored binding uses right option, so the first free key for the added one is left
    // option.
    ASSERT_EQ(pane->addChips().size(), 4);
    pane->addChips()[0]->click();
    settle();
    ASSERT_EQ(model->bindings().size(), 2u);
    // New bindings are appended, so the added one is the model's last.
    const QString added = model->bindings().back().id;
    EXPECT_EQ(control<HalvoroMenuPicker>(added + "/key")->currentLabel(),
              title(ModifierHotkey::leftOption));
    EXPECT_TRUE(control<HalvoroToggle>(added + "/on")->isOn());
    EXPECT_TRUE(control<HalvoroToggle>(added + "/home")->isOn());

    // Both rows are removed; the pane then shows its empty text while still offering all four
    // chips.
    control<QAbstractButton>("a/remove")->click();
    settle();
    control<QAbstractButton>(added + "/remove")->click();
    settle();
    EXPECT_TRUE(pane->emptyText()->isVisibleTo(pane.get()));
    EXPECT_EQ(pane->emptyText()->text(), "No shortcuts yet — add one below.");
    EXPECT_EQ(pane->addChips().size(), 4);
}

TEST_F(ShortcutsPaneTest, AnFnBindingWarnsAndTheModeIsSavedAnyway) {
    open({binding("a", ActionKind::dictate, ModifierHotkey::fnGlobe)});
    // No settle() is needed here, because the warning is already there when the pane opens.
    ASSERT_EQ(messages().size(), 1) << "a stored Fn binding warns as the pane opens";
    // Unlike a key collision, a standing Fn warning does not hold back the save: the mode lands in
    // defaults at once.
    pane->modeControl()->activated(static_cast<int>(HotkeyActivationMode::holdToTalk));
    EXPECT_EQ(AppPreferences::activationMode(defaults), HotkeyActivationMode::holdToTalk);
    EXPECT_EQ(pane->modeControl()->selection().toInt(),
              static_cast<int>(HotkeyActivationMode::holdToTalk));
}

TEST_F(ShortcutsPaneTest, ToggleKeepsTheFocusAcrossTheRebuild) {
    open({binding("a", ActionKind::dictate, ModifierHotkey::rightCommand)});
    auto* on = control<HalvoroToggle>("a/on");
    on->setFocus();
    // Space on the focused toggle flips it, and the rows are rebuilt.
    QTest::keyClick(on, Qt::Key_Space);
    settle();
    // The toggle is looked up again, since the focused one belongs to the row that was replaced.
    auto* rebuilt = control<HalvoroToggle>("a/on");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->isOn());
    // Focus moves to the rebuilt toggle, so keyboard users stay in place.
    EXPECT_EQ(pane->focusWidget(), rebuilt);
}

// Tab follows the screen from top to bottom: the activation control, each row's controls
// left to right, then the "Add a shortcut" chips; also after an edit rebuilt the rows.
TEST_F(ShortcutsPaneTest, TabFollowsTheScreenFromActivationThroughTheRowsToTheChips) {
    open({binding("a", ActionKind::dictate, ModifierHotkey::rightCommand),
          binding("b", ActionKind::ask, ModifierHotkey::rightOption)});
    settle();
    // Walks the focus chain from the mode control until it comes back round, stopping after 40
    // names if it never does. It keeps visible, tab-focusable widgets inside the pane but outside
    // the mode control's own parts, and names each by object name or, when that is empty (as for
    // the chips), by accessible name.
    const auto walk = [this] {
        QStringList names;
        QWidget* start = pane->modeControl();
        for (QWidget* at = start->nextInFocusChain(); at != start && names.size() < 40;
             at = at->nextInFocusChain()) {
            if (at->isVisibleTo(pane.get()) && (at->focusPolicy() & Qt::TabFocus) &&
                pane->isAncestorOf(at) && !pane->modeControl()->isAncestorOf(at)) {
                names << (at->objectName().isEmpty() ? at->accessibleName() : at->objectName());
            }
        }
        return names;
    };
    QStringList expected{"a/key", "a/on", "a/home", "a/remove",
                         "b/key", "b/on", "b/home", "b/remove"};
    for (AddChip* chip : pane->addChips()) {
        expected << chip->accessibleName();
    }
    // Only the leading part is compared, so focusable widgets after the chips do not matter.
    EXPECT_EQ(walk().mid(0, expected.size()), expected);

    // Clicking b's Home toggle rebuilds the rows; the tab order must come out the same afterwards.
    control<HalvoroToggle>("b/home")->click();  // rebuilds the rows
    settle();
    EXPECT_EQ(walk().mid(0, expected.size()), expected);
}

// The page scrolls exactly as far as its content reaches, with the scaffold's 30 below the
// last card: at the size a 1366x768 screen with a panel gives the pane, the default
// shortcuts fit, with no scroll bar; with many rows the last card's end can be scrolled to
// and no further.
TEST_F(ShortcutsPaneTest, ScrollsAsFarAsItsContentReachesAndNoFurther) {
    struct Case {
        const char* name;
        int rows;
        bool scrolls;
    };
    const Case cases[] = {
        {"default shortcuts", 0, false},
        {"ten rows", 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from ActionBinding::defaults(); the ten-row case adds disabled dictate
        // rows on left command.
        std::vector<ActionBinding> bindings = ActionBinding::defaults();
        for (int i = 0; i < c.rows; ++i) {
            bindings.push_back(binding(QString("extra%1").arg(i), ActionKind::dictate,
                                       ModifierHotkey::leftCommand, false));
        }
        // Each pass replaces the model and the pane, so the two cases do not share a layout.
        open(bindings);
        // Beside the sidebar, in the window on a 1366x768 screen with a 32 px panel.
        pane->resize(1080 - 212, 711);
        settle();
        auto* scaffold = pane->findChild<PaneScaffold*>();
        ASSERT_NE(scaffold, nullptr);
        QScrollArea* area = scaffold->scrollArea();
        QWidget* page = area->widget();
        int bottom = 0;
        for (SectionCard* card : page->findChildren<SectionCard*>()) {
            // Maps each card's bottom edge into page coordinates and keeps the lowest one.
            bottom = std::max(bottom, card->mapTo(page, QPoint(0, card->height())).y());
        }
        // Gives how far past the viewport the content reaches, with the scaffold's 30 px margin.
        // For example, a bottom of 800 in a 700 px viewport gives 130, so the bar's maximum is 130
        // and the bar shows. A bottom of 600 gives -70: the content ends 70 px above the bottom,
        // the maximum is 0 and no bar shows.
        const int reach = bottom + 30 - area->viewport()->height();
        EXPECT_EQ(reach > 0, c.scrolls) << "the content ends " << -reach << " px above the bottom";
        EXPECT_EQ(area->verticalScrollBar()->maximum(), std::max(0, reach));
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.scrolls);
    }
}
