/*
 * Checks how AppPreferences loads and saves the list of action bindings in a UserDefaults store. A
 * saved list is stored as JSON data and reads back in order. Data that can't be decoded falls back
 * to the legacy hotkey keys or the defaults without being overwritten. Colliding keys are repaired
 * only in the loaded copy. A one-time walkthrough rewrite puts the defaults first and sets a flag
 * so it doesn't run again. LogCapture swaps in a Qt message handler for its lifetime so each test
 * can assert exactly which errors were logged.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <mutex>

#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"

using namespace halvoro;
namespace P = AppPreferences;

namespace {

// Collects the messages logged while it lives, with their category and level.
class LogCapture {
  public:
    // Clears earlier captures and keeps the handler it replaces, so the destructor can put that
    // handler back.
    LogCapture() {
        std::lock_guard lock(mutex());
        lines() = {};
        previous() = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous()); }

    QStringList take() const {
        std::lock_guard lock(mutex());
        return lines();
    }

  private:
    // Qt calls a plain function pointer with no context, so the captured lines live in
    // function-local statics. The mutex guards them because messages may be logged from other
    // threads. Each line is the category, then "error" for critical messages or "other" for
    // anything else, then the text.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        std::lock_guard lock(mutex());
        lines().append(QString("%1 %2 %3")
                           .arg(QString::fromUtf8(context.category))
                           .arg(type == QtCriticalMsg ? "error" : "other")
                           .arg(text));
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static QStringList& lines() {
        static QStringList l;
        return l;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler h = nullptr;
        return h;
    }
};

// Full captured lines, so a test fails if the category or level changes, not only the wording.
const QString kDecodeFailure =
    "com.halvoro.Halvoro.app error actionBindings JSON failed to decode; falling back to "
    "migration/defaults";
const QString kCollision =
    "com.halvoro.Halvoro.app error actionBindings had colliding keys on load; disabled the "
    "duplicates";

// The fifth field is showOnHome, always true here.
ActionBinding binding(const char* id, ActionKind action, ModifierHotkey key, bool enabled = true) {
    return {QString::fromUtf8(id), action, key, enabled, true};
}

// The pair the legacy-key migration builds: a dictate binding and an ask binding with fixed ids.
std::vector<ActionBinding> legacyPair(ModifierHotkey dictation, ModifierHotkey ask,
                                      bool askEnabled = true) {
    return {binding("default-dictate", ActionKind::dictate, dictation),
            binding("default-ask", ActionKind::ask, ask, askEnabled)};
}

}  // namespace

// With no stored list and no legacy keys, loading gives the defaults, logs nothing and doesn't
// write the key.
TEST(ActionBindingStore, NothingStoredGivesTheDefaultsWithoutWriting) {
    UserDefaults store;
    LogCapture log;
    EXPECT_EQ(P::loadActionBindings(store), ActionBinding::defaults());
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_FALSE(store.contains("actionBindings"));
}

TEST(ActionBindingStore, SavedListLoadsBackInOrderAsBinaryData) {
    UserDefaults store;
    const std::vector<ActionBinding> list{
        binding("p", ActionKind::polish, ModifierHotkey::leftCommand),
        binding("d", ActionKind::dictate, ModifierHotkey::rightControl, false),
    };
    P::saveActionBindings(list, store);
    EXPECT_TRUE(store.data("actionBindings").has_value());
    // Stored as binary data, not as a string.
    EXPECT_FALSE(store.string("actionBindings").has_value());
    EXPECT_EQ(P::loadActionBindings(store), list);

    P::saveActionBindings({}, store);
    LogCapture log;
    EXPECT_TRUE(P::loadActionBindings(store).empty());  // an empty list is kept, no fallback
    EXPECT_TRUE(log.take().isEmpty());
}

// Each case stores a value under the list's key that won't decode to a list. Loading must return
// the legacy result and leave that value untouched.
TEST(ActionBindingStore, UndecodableListFallsBackAndStaysStored) {
    const struct {
        const char* name;
        QVariant stored;
        bool logs;
    } cases[] = {
        {"element without showOnHome",
         QByteArray(R"([{"id":"a","action":"dictate","hotkey":"leftOption","enabled":true}])"),
         true},
        {"unknown hotkey",
         QByteArray(
             R"([{"id":"a","action":"ask","hotkey":"leftFn","enabled":true,"showOnHome":true}])"),
         true},
        {"not JSON", QByteArray("\x01\x02"), true},
        // A value of another type is no stored list at all.
        {"JSON in a string", QString("[]"), false},
    };
    for (const auto& c : cases) {
        UserDefaults store;
        store.setObject("actionBindings", c.stored);
        // A legacy dictation key makes the fallback differ from plain defaults, so the test can
        // tell which fallback ran.
        store.setString("hotkey", "leftCommand");  // the fallback is the legacy result
        LogCapture log;
        EXPECT_EQ(P::loadActionBindings(store),
                  legacyPair(ModifierHotkey::leftCommand, ModifierHotkey::leftOption))
            << c.name;
        // Only data that fails to decode is logged. A value of another type, such as a string, is
        // treated as if nothing were stored and logs nothing.
        EXPECT_EQ(log.take(), c.logs ? QStringList{kDecodeFailure} : QStringList{}) << c.name;
        EXPECT_EQ(store.object("actionBindings"), c.stored) << c.name;
    }
}

// Loading disables the later enabled binding that shares a key and logs one error, but the stored
// data stays as it was.
TEST(ActionBindingStore, CollidingKeysAreRepairedOnLoadButNotWrittenBack) {
    UserDefaults store;
    const std::vector<ActionBinding> stored{
        binding("A", ActionKind::dictate, ModifierHotkey::rightOption),
        binding("B", ActionKind::translate, ModifierHotkey::rightOption),
        binding("C", ActionKind::ask, ModifierHotkey::rightOption, false),
    };
    P::saveActionBindings(stored, store);
    const QByteArray before = *store.data("actionBindings");

    LogCapture log;
    const auto loaded = P::loadActionBindings(store);
    // B is the second enabled binding on Right Option, so it is disabled. C was already disabled
    // and is unchanged.
    EXPECT_EQ(loaded, (std::vector<ActionBinding>{
                          stored[0],
                          binding("B", ActionKind::translate, ModifierHotkey::rightOption, false),
                          stored[2]}));
    EXPECT_EQ(log.take(), QStringList{kCollision});
    EXPECT_EQ(store.data("actionBindings"), before);
}

// In these cases a missing, unknown or non-string key reads as Right Option for both actions. When
// the assistant would share the dictation key, it moves to Left Option, as the "same key for both"
// and "assistant disabled alone" cases show.
TEST(ActionBindingStore, LegacyKeysDescribeDictationAndAssistant) {
    using K = ModifierHotkey;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QVariant>> keys;
        std::vector<ActionBinding> expected;
    };
    const Case cases[] = {
        {"dictation key only",
         {{"hotkey", "leftOption"}},
         legacyPair(K::leftOption, K::rightOption)},
        {"same key for both",
         {{"hotkey", "rightOption"}, {"assistantHotkey", "rightOption"}},
         legacyPair(K::rightOption, K::leftOption)},
        {"assistant disabled alone",
         {{"assistantEnabled", false}},
         legacyPair(K::rightOption, K::leftOption, false)},
        {"unknown key names",
         {{"hotkey", "capsLock"}, {"assistantHotkey", "rightShiftt"}},
         legacyPair(K::rightOption, K::leftOption)},
        {"assistant key of another type counts as present",
         {{"assistantHotkey", 5}},
         legacyPair(K::rightOption, K::leftOption)},
        {"assistantEnabled not a boolean means enabled",
         {{"assistantEnabled", "no"}},
         legacyPair(K::rightOption, K::leftOption)},
        {"both keys set",
         {{"hotkey", "fnGlobe"}, {"assistantHotkey", "rightCommand"}, {"assistantEnabled", true}},
         legacyPair(K::fnGlobe, K::rightCommand)},
        {"a non-string dictation key alone is no legacy setting",
         {{"hotkey", 3}},
         ActionBinding::defaults()},
    };
    for (const Case& c : cases) {
        UserDefaults store;
        for (const auto& [key, value] : c.keys) {
            store.setObject(key, value);
        }
        // The migration result is also what loading returns when no list is stored, and neither
        // call writes the list's key.
        EXPECT_EQ(P::migrateLegacyBindings(store), c.expected) << c.name;
        EXPECT_EQ(P::loadActionBindings(store), c.expected) << c.name;
        EXPECT_FALSE(store.contains("actionBindings")) << c.name;
    }
}

// The rewrite replaces a saved list with the defaults followed by its polish binding, disabled.
// The dictate binding is dropped. The rewrite then sets a flag so it runs only once.
TEST(ActionBindingStore, WalkthroughMigrationKeepsPolishBehindTheDefaultsOnce) {
    UserDefaults store;
    P::saveActionBindings({binding("p", ActionKind::polish, ModifierHotkey::rightShift),
                           binding("d", ActionKind::dictate, ModifierHotkey::leftOption)},
                          store);
    P::migrateActionBindingsWalkthroughV3(store);

    std::vector<ActionBinding> expected = ActionBinding::defaults();
    expected.push_back(binding("p", ActionKind::polish, ModifierHotkey::rightShift, false));
    EXPECT_EQ(ActionBinding::decodeList(*store.data("actionBindings")), expected);
    EXPECT_EQ(store.storedBool("actionBindingsWalkthroughV3"), true);

    // Once done, later changes survive further launches.
    P::saveActionBindings({binding("x", ActionKind::ask, ModifierHotkey::leftCommand)}, store);
    P::migrateActionBindingsWalkthroughV3(store);
    EXPECT_EQ(
        P::loadActionBindings(store),
        std::vector<ActionBinding>{binding("x", ActionKind::ask, ModifierHotkey::leftCommand)});
}

// The rewrite on a store with no list, on one with only legacy keys, and on one whose flag is
// already set.
TEST(ActionBindingStore, WalkthroughMigrationOnAFreshOrLegacyStore) {
    UserDefaults fresh;
    P::migrateActionBindingsWalkthroughV3(fresh);
    EXPECT_EQ(P::loadActionBindings(fresh), ActionBinding::defaults());

    // The legacy keys are read through the loader and left in place.
    UserDefaults legacy;
    legacy.setString("hotkey", "leftOption");
    legacy.setBool("assistantEnabled", false);
    P::migrateActionBindingsWalkthroughV3(legacy);
    // The legacy result has no polish binding to keep, so the rewrite leaves exactly the defaults.
    EXPECT_EQ(P::loadActionBindings(legacy), ActionBinding::defaults());
    EXPECT_EQ(legacy.string("hotkey"), "leftOption");

    // A flag already set (as a number too) means the rewrite has run.
    UserDefaults done;
    done.setInteger("actionBindingsWalkthroughV3", 1);
    P::migrateActionBindingsWalkthroughV3(done);
    // An integer flag counts as set, so no list is written.
    EXPECT_FALSE(done.contains("actionBindings"));
}
