/*
 * Tests the shortcuts model over a fresh UserDefaults: each test stores a starting list of
 * bindings, builds the model over it, makes edits and then checks the model's list, its collision
 * messages, what reached storage and the order of events. The fixture's build hands the model
 * three callbacks: one for a changed list, one for a changed activation mode, and an id generator
 * that yields "new-1", "new-2" and so on. The first two note into the property log whether storage
 * already held the value they were given. The log also records the model's property changes and,
 * through noteWrites, each write to defaults, so a test reads one ordered list of publish, write
 * and notify.
 */
#include <gtest/gtest.h>

#include "Settings/ShortcutsModel.h"
#include "SettingsTestSupport.h"
#include "Support/AppPreferences.h"
#include "Support/HotkeyConflictChecker.h"

using namespace halvoro;
using Key = ModifierHotkey;

namespace {

// Fills the fifth field, showOnHome, with true; tests that switch it off compare against a binding
// spelled out in full.
ActionBinding binding(const QString& id, Key key, bool enabled = true,
                      ActionKind action = ActionKind::dictate) {
    return ActionBinding{id, action, key, enabled, true};
}

// The expected message for a colliding key; every enabled binding on that key gets the same text.
QString collision(Key key) {
    return title(key) + " is already used by another shortcut. Choose a different key.";
}

// Records the coordinator's reactions, each with the list stored at that moment, into the
// model's property log.
class ShortcutsModelTest : public ::testing::Test {
  protected:
    // May run twice in one test, which replaces both the model and the log; the model reads the
    // stored list when it is built, so tests call store first.
    void build() {
        model = std::make_unique<ShortcutsModel>(
            defaults,
            [this](const std::vector<ActionBinding>& bindings) {
                // True when storage already equals the list handed over, which means the model
                // wrote before it called back.
                const bool storedFirst = AppPreferences::loadActionBindings(defaults) == bindings;
                notify(QString("onBindingsChange %1 %2")
                           .arg(bindings.size())
                           .arg(storedFirst ? "after the write" : "before the write"));
            },
            [this](HotkeyActivationMode mode) {
                const bool storedFirst = AppPreferences::activationMode(defaults) == mode;
                notify("onActivationModeChange " + toRaw(mode) +
                       (storedFirst ? " after the write" : " before the write"));
            },
            [this] { return QString("new-%1").arg(++ids); });
        // The log is made after the model, so nothing done during construction is recorded; the
        // first test counts construction writes with its own WriteCounter instead.
        log = std::make_unique<test::PropertyLog>(*model);
        log->format<HotkeyActivationMode>(
            [](const HotkeyActivationMode& mode) { return toRaw(mode); });
        // Adds a "write <key>" line for each write to defaults, interleaved with the model's
        // property changes.
        test::noteWrites(defaults, *log);
    }
    void store(const std::vector<ActionBinding>& bindings) {
        AppPreferences::saveActionBindings(bindings, defaults);
    }
    // Drops callbacks that arrive while no log exists yet, during the first build.
    void notify(const QString& line) {
        if (log) {
            log->note(line);
        }
    }
    // Reads what the model last committed; it lags the model's own list while issues hold edits
    // back.
    std::vector<ActionBinding> stored() const {
        return AppPreferences::loadActionBindings(defaults);
    }

    UserDefaults defaults;
    std::unique_ptr<ShortcutsModel> model;
    std::unique_ptr<test::PropertyLog> log;
    // Not reset by build, so in a loop of cases it keeps counting and tests compare against ids
    // rather than a fixed "new-1".
    int ids = 0;
};

}  // namespace

// The WriteCounter exists before build, so any write during construction would count.
TEST_F(ShortcutsModelTest, StartsFromTheDefaultsAndWritesNothing) {
    test::WriteCounter writes(defaults);
    build();
    EXPECT_EQ(model->bindings(), ActionBinding::defaults());
    EXPECT_EQ(model->activationMode(), HotkeyActivationMode::tapToToggle);
    EXPECT_TRUE(model->collisionErrors().isEmpty());
    EXPECT_EQ(writes.count(), 0);
}

TEST_F(ShortcutsModelTest, AnIssueFreeEditPublishesStoresThenNotifies) {
    build();
    // "default-ask" is the third of the three default bindings, hence index 2 below.
    model->setShowOnHome("default-ask", false);
    EXPECT_EQ(log->names(), (QStringList{"bindings", "collisionErrors", "write actionBindings",
                                         "onBindingsChange 3 after the write"}));
    EXPECT_FALSE(stored()[2].showOnHome);
}

TEST_F(ShortcutsModelTest, CollisionsHoldTheListBackUntilResolved) {
    store({binding("a", Key::rightOption), binding("b", Key::leftOption)});
    build();
    // Both enabled bindings now share rightOption, so each gets the message and nothing is written
    // or told.
    model->setHotkey("b", Key::rightOption);
    EXPECT_EQ(model->collisionErrors(),
              (ShortcutsModel::Issues{{"a", collision(Key::rightOption)},
                                      {"b", collision(Key::rightOption)}}));
    EXPECT_EQ(log->names(), (QStringList{"bindings", "collisionErrors"}));
    EXPECT_EQ(stored()[1].hotkey, Key::leftOption);

    log->clear();
    // With a disabled the collision is gone, and one write stores every held-back edit, including
    // b's new key.
    model->setEnabled("a", false);  // clears both messages and stores the whole list
    EXPECT_TRUE(model->collisionErrors().isEmpty());
    EXPECT_EQ(log->names(), (QStringList{"bindings", "collisionErrors", "write actionBindings",
                                         "onBindingsChange 2 after the write"}));
    EXPECT_EQ(stored(),
              (std::vector{binding("a", Key::rightOption, false), binding("b", Key::rightOption)}));
}

TEST_F(ShortcutsModelTest, DisabledBindingsNeverCollide) {
    store({binding("a", Key::rightOption), binding("b", Key::leftOption, false)});
    build();
    // A disabled binding cannot collide, so this hotkey change is stored at once.
    model->setHotkey("b", Key::rightOption);
    EXPECT_TRUE(model->collisionErrors().isEmpty());
    EXPECT_EQ(stored()[1].hotkey, Key::rightOption);
    // Enabling b on a's key creates two messages, so the enable stays held back.
    model->setEnabled("b", true);
    EXPECT_EQ(model->collisionErrors().size(), 2);
    EXPECT_FALSE(stored()[1].enabled);
}

TEST_F(ShortcutsModelTest, FnGlobeIsHeldBackLikeACollision) {
    store({binding("a", Key::rightOption), binding("fn", Key::fnGlobe, false)});
    build();
    // Fn is flagged on its own binding only, with the checker's reason instead of a collision
    // text.
    model->setEnabled("fn", true);
    EXPECT_EQ(model->collisionErrors(),
              (ShortcutsModel::Issues{{"fn", HotkeyConflictChecker::fnGlobeReason()}}));
    EXPECT_FALSE(stored()[1].enabled);

    // A model built over a stored enabled Fn binding starts with the message and stores no
    // edit until that binding is dealt with.
    store({binding("a", Key::rightOption), binding("fn", Key::fnGlobe)});
    build();
    EXPECT_EQ(model->collisionErrors().size(), 1);
    // Held back by the Fn issue from the start, so storage still shows true.
    model->setShowOnHome("a", false);
    EXPECT_TRUE(stored()[0].showOnHome);
    // Moving fn off the globe key clears the issue, and this commit also stores the earlier
    // showOnHome edit on a.
    model->setHotkey("fn", Key::rightControl);
    EXPECT_EQ(stored(),
              (std::vector{ActionBinding{"a", ActionKind::dictate, Key::rightOption, true, false},
                           binding("fn", Key::rightControl)}));
}

TEST_F(ShortcutsModelTest, NewBindingsTakeTheFirstFreeKey) {
    struct Case {
        const char* name;
        std::vector<ActionBinding> start;
        Key chosen;
        bool stored;
    };
    // The cases show candidate keys tried in the order rightOption, leftOption, rightControl;
    // disabled bindings do not occupy a key, and with every candidate taken the model falls back
    // to rightOption, which then collides with "1" and is not stored.
    const Case cases[] = {
        {"only disabled", {binding("x", Key::rightOption, false)}, Key::rightOption, true},
        {"two taken",
         {binding("x", Key::rightOption), binding("y", Key::leftOption)},
         Key::rightControl,
         true},
        {"all five taken",
         {binding("1", Key::rightOption), binding("2", Key::leftOption),
          binding("3", Key::rightControl), binding("4", Key::leftCommand),
          binding("5", Key::rightCommand)},
         Key::rightOption,
         false},
        {"shift and fn never chosen",
         {binding("1", Key::rightShift), binding("2", Key::fnGlobe, false)},
         Key::rightOption,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.start);
        build();
        model->addBinding(ActionKind::polish);
        // A new binding is appended at the end, enabled and shown on home.
        const ActionBinding& added = model->bindings().back();
        EXPECT_EQ(added, (ActionBinding{QString("new-%1").arg(ids), ActionKind::polish, c.chosen,
                                        true, true}));
        EXPECT_EQ(stored().size(), c.stored ? c.start.size() + 1 : c.start.size());
        if (!c.stored) {
            EXPECT_TRUE(model->collisionErrors().contains("1"));
            EXPECT_TRUE(model->collisionErrors().contains(added.id));
        }
    }
}

TEST_F(ShortcutsModelTest, AddedIdsAreFreshUuids) {
    // Built without callbacks, the model uses its own id generator; 36 characters is the
    // hyphenated textual form of a UUID.
    ShortcutsModel real(defaults, {}, {});
    real.addBinding(ActionKind::translate);
    real.addBinding(ActionKind::translate);
    // Indices 3 and 4 follow the three default bindings.
    const QString first = real.bindings()[3].id;
    EXPECT_EQ(first.size(), 36);
    EXPECT_NE(first, real.bindings()[4].id);
}

TEST_F(ShortcutsModelTest, RemovingAndUnknownIdsStillCommit) {
    store({binding("a", Key::rightOption), binding("b", Key::leftOption),
           binding("a", Key::rightControl)});
    build();
    // An unknown id changes nothing, yet the list is still written and the coordinator is told.
    model->removeBinding("nobody");
    EXPECT_EQ(log->names().last(), "onBindingsChange 3 after the write");
    log->clear();
    // Even fnGlobe is accepted here, because no binding takes the key.
    model->setHotkey("nobody", Key::fnGlobe);
    EXPECT_EQ(log->names(), (QStringList{"bindings", "collisionErrors", "write actionBindings",
                                         "onBindingsChange 3 after the write"}));
    model->removeBinding("a");  // every binding with that id
    // Both entries with id "a" go, whatever their keys.
    EXPECT_EQ(stored(), std::vector{binding("b", Key::leftOption)});
    model->removeBinding("b");
    EXPECT_TRUE(model->bindings().empty());
    EXPECT_EQ(log->names().last(), "onBindingsChange 0 after the write");
    // An empty list is stored as an empty JSON array rather than removed.
    EXPECT_EQ(defaults.data("actionBindings"), QByteArray("[]"));
}

TEST_F(ShortcutsModelTest, ModeChangesAreAlwaysStoredAndTold) {
    store({binding("a", Key::rightOption), binding("b", Key::rightOption, false)});
    build();
    model->setEnabled("b", true);
    ASSERT_FALSE(model->collisionErrors().isEmpty());
    log->clear();
    // The activation mode is stored and told even while collisions hold the list back.
    model->setActivationMode(HotkeyActivationMode::holdToTalk);
    // lines() rather than names(), so the mode value appears through the formatter registered in
    // build.
    EXPECT_EQ(log->lines(), (QStringList{"activationMode=holdToTalk", "write activationMode",
                                         "onActivationModeChange holdToTalk after the write"}));
    EXPECT_EQ(defaults.string("activationMode"), "holdToTalk");
    // An equal value is published again, so the property shows up twice.
    model->setActivationMode(HotkeyActivationMode::holdToTalk);  // an equal value too
    EXPECT_EQ(log->names().count("activationMode"), 2);
}
