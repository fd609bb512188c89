/*
 * Checks ActionBinding's default list and its JSON list form, how ActionBindingCollision finds,
 * repairs and reports enabled bindings that share a key, the drawbacks HotkeyConflictChecker
 * reports for each key with and without the AltGr case, and firstEnabledHotkey's choice for an
 * action. The collision and conflict checks share one Menu-key warning text, so the file keeps
 * that message as a constant. Bindings are built with positional fields: id, action, hotkey,
 * enabled, showOnHome.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Support/ActionBinding.h"
#include "Support/ActionBindingCollision.h"
#include "Support/HotkeyConflictChecker.h"

using namespace halvoro;

namespace {

// The fifth field, showOnHome, is always true here.
ActionBinding binding(const char* id, ActionKind action, ModifierHotkey key, bool enabled = true) {
    return {QString::fromUtf8(id), action, key, enabled, true};
}

// The exact text both the conflict checker and the collision issues use for the fnGlobe key.
const QString kFnGlobeMessage = QString::fromUtf8(
    "The Menu key opens the context menu in most apps. Holding it to talk will fight that "
    "menu.");

}  // namespace

// The order is part of the contract: dictate, then translate, then ask.
TEST(ActionBinding, DefaultsAreDictateTranslateAskInOrder) {
    const std::vector<ActionBinding> expected{
        {"default-dictate", ActionKind::dictate, ModifierHotkey::rightCommand, true, true},
        {"default-translate", ActionKind::translate, ModifierHotkey::rightOption, true, true},
        {"default-ask", ActionKind::ask, ModifierHotkey::rightShift, true, true},
    };
    EXPECT_EQ(ActionBinding::defaults(), expected);
}

// Encoding then decoding gives back an equal list, including bindings with enabled or showOnHome
// false.
TEST(ActionBinding, ListRoundTripsThroughItsJsonForm) {
    const std::vector<ActionBinding> list{
        binding("a", ActionKind::polish, ModifierHotkey::fnGlobe, false),
        {"b", ActionKind::ask, ModifierHotkey::leftCommand, true, false},
    };
    const QByteArray json = ActionBinding::encodeList(list);
    EXPECT_EQ(ActionBinding::decodeList(json), list);

    // Exactly the five keys, with raw values and booleans.
    const QJsonObject first = QJsonDocument::fromJson(json).array().first().toObject();
    // QJsonObject::keys returns keys sorted, so this checks that exactly these five keys are
    // written.
    EXPECT_EQ(first.keys(), (QStringList{"action", "enabled", "hotkey", "id", "showOnHome"}));
    EXPECT_EQ(first.value("action").toString(), "polish");
    EXPECT_EQ(first.value("hotkey").toString(), "fnGlobe");
    EXPECT_TRUE(first.value("enabled").isBool());
    // No newline means the compact JSON form.
    EXPECT_FALSE(json.contains('\n'));  // compact
}

// Decoding is strict. All five keys must be present with the right JSON types, hotkey and action
// must be known lowercase raw values, the top level must be an array of objects, and one bad
// element rejects the whole list.
TEST(ActionBinding, DecodingRejectsTheWholeListForAnyBadElement) {
    const char* good =
        R"({"id":"x","action":"dictate","hotkey":"rightOption","enabled":true,"showOnHome":true})";
    const struct {
        const char* name;
        QByteArray json;
    } cases[] = {
        {"not JSON", "actionBindings"},
        {"object, not array", good},
        {"missing showOnHome",
         QByteArray("[") + good +
             R"(,{"id":"y","action":"ask","hotkey":"leftOption","enabled":true}])"},
        {"unknown hotkey",
         R"([{"id":"x","action":"dictate","hotkey":"capsLock","enabled":true,"showOnHome":true}])"},
        {"action in wrong case",
         R"([{"id":"x","action":"Dictate","hotkey":"rightOption","enabled":true,"showOnHome":true}])"},
        {"number for a boolean",
         R"([{"id":"x","action":"dictate","hotkey":"rightOption","enabled":1,"showOnHome":true}])"},
        {"number for the id",
         R"([{"id":7,"action":"dictate","hotkey":"rightOption","enabled":true,"showOnHome":true}])"},
        {"element not an object", R"([null])"},
        {"empty data", ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ActionBinding::decodeList(c.json).has_value()) << c.name;
    }

    // Extra keys are ignored; the empty array is a valid, empty list.
    const auto extra = ActionBinding::decodeList(
        R"([{"id":"x","action":"dictate","hotkey":"rightOption","enabled":true,"showOnHome":false,"note":1}])");
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(*extra, (std::vector<ActionBinding>{
                          {"x", ActionKind::dictate, ModifierHotkey::rightOption, true, false}}));
    EXPECT_EQ(ActionBinding::decodeList("[]"), std::vector<ActionBinding>{});
}

// Among enabled bindings on the same key, the first keeps its key and each later one is disabled.
// Every enabled binding in the clash gets the same collision message, while C, being disabled, is
// neither flagged nor changed.
TEST(ActionBindingCollision, LaterEnabledDuplicatesAreFlaggedAndDisabled) {
    // A and B collide on Right Option; C is disabled on the same key and never collides.
    const std::vector<ActionBinding> list{
        binding("A", ActionKind::dictate, ModifierHotkey::rightOption),
        binding("B", ActionKind::translate, ModifierHotkey::rightOption),
        binding("C", ActionKind::ask, ModifierHotkey::rightOption, false),
        binding("D", ActionKind::polish, ModifierHotkey::leftOption),
    };
    EXPECT_EQ(ActionBindingCollision::collidingIDs(list), (QSet<QString>{"A", "B"}));

    const auto repaired = ActionBindingCollision::repair(list);
    ASSERT_EQ(repaired.size(), list.size());
    EXPECT_EQ(repaired[0], list[0]);
    EXPECT_EQ(repaired[1], (ActionBinding{"B", ActionKind::translate, ModifierHotkey::rightOption,
                                          false, true}));
    EXPECT_EQ(repaired[2], list[2]);
    EXPECT_EQ(repaired[3], list[3]);

    const auto issues = ActionBindingCollision::issues(list);
    const QString collision =
        QString::fromUtf8("Right Alt is already used by another shortcut. Choose a different key.");
    EXPECT_EQ(issues, (QMap<QString, QString>{{"A", collision}, {"B", collision}}));
}

// A disabled binding claims no key, even when it comes first, so the enabled binding after it is
// left as it is.
TEST(ActionBindingCollision, DisabledBindingDoesNotClaimItsKey) {
    const std::vector<ActionBinding> list{
        binding("off", ActionKind::dictate, ModifierHotkey::rightShift, false),
        binding("on", ActionKind::ask, ModifierHotkey::rightShift),
    };
    EXPECT_EQ(ActionBindingCollision::repair(list), list);
    EXPECT_TRUE(ActionBindingCollision::collidingIDs(list).isEmpty());
}

// An enabled fnGlobe binding alone gets the Menu-key warning, a disabled one gets nothing, and two
// enabled fnGlobe bindings get the collision message in place of the warning.
TEST(ActionBindingCollision, FnGlobeWarningYieldsToACollision) {
    EXPECT_EQ(
        ActionBindingCollision::issues({binding("g", ActionKind::ask, ModifierHotkey::fnGlobe)}),
        (QMap<QString, QString>{{"g", kFnGlobeMessage}}));
    EXPECT_TRUE(ActionBindingCollision::issues(
                    {binding("g", ActionKind::ask, ModifierHotkey::fnGlobe, false)})
                    .isEmpty());
    const auto both = ActionBindingCollision::issues(
        {binding("g1", ActionKind::ask, ModifierHotkey::fnGlobe),
         binding("g2", ActionKind::dictate, ModifierHotkey::fnGlobe)});
    EXPECT_TRUE(both.value("g1").startsWith(QString::fromUtf8("Menu is already used")));
    EXPECT_EQ(both.value("g1"), both.value("g2"));
    EXPECT_TRUE(ActionBindingCollision::issues({}).isEmpty());
}

// Both Option keys report nothing, the Command, Control and Shift keys report a caution, and
// fnGlobe reports a conflict. Every reported drawback suggests Right Option instead.
TEST(HotkeyConflictChecker, KnownDrawbacksPerKey) {
    using Severity = HotkeyConflict::Severity;
    const struct {
        ModifierHotkey key;
        std::optional<Severity> severity;
        const char* reasonStart;
    } cases[] = {
        {ModifierHotkey::rightOption, std::nullopt, ""},
        {ModifierHotkey::leftOption, std::nullopt, ""},
        {ModifierHotkey::rightCommand, Severity::caution, "While Super is held, any other key"},
        {ModifierHotkey::leftCommand, Severity::caution, "While Super is held, any other key"},
        {ModifierHotkey::rightControl, Severity::caution, "While Ctrl is held, other keys"},
        {ModifierHotkey::rightShift, Severity::caution, "Shift is pressed constantly"},
        {ModifierHotkey::fnGlobe, Severity::conflict, "The Menu key opens the context menu"},
    };
    for (const auto& c : cases) {
        const auto result = HotkeyConflictChecker::check(c.key);
        ASSERT_EQ(result.has_value(), c.severity.has_value()) << toRaw(c.key).toStdString();
        if (result) {
            EXPECT_EQ(result->severity, *c.severity);
            EXPECT_TRUE(result->reason.startsWith(QString::fromUtf8(c.reasonStart)))
                << result->reason.toStdString();
            EXPECT_EQ(result->suggestedAlternative, ModifierHotkey::rightOption);
        }
    }
    EXPECT_EQ(HotkeyConflictChecker::check(ModifierHotkey::fnGlobe)->reason, kFnGlobeMessage);

    // Where right Alt is AltGr, it types characters: a caution, and only for that key.
    const auto altGr = HotkeyConflictChecker::check(ModifierHotkey::rightOption, true);
    ASSERT_TRUE(altGr.has_value());
    EXPECT_EQ(altGr->severity, Severity::caution);
    EXPECT_TRUE(altGr->reason.startsWith("On your keyboard layout Right Alt is AltGr"));
    EXPECT_EQ(altGr->suggestedAlternative, std::nullopt);
    EXPECT_EQ(HotkeyConflictChecker::check(ModifierHotkey::leftOption, true), std::nullopt);
    EXPECT_EQ(HotkeyConflictChecker::check(ModifierHotkey::rightShift, true),
              HotkeyConflictChecker::check(ModifierHotkey::rightShift));
    // Severity raw values are lowercase, and parsing is case-sensitive.
    EXPECT_EQ(toRaw(HotkeyConflict::Severity::conflict), "conflict");
    EXPECT_EQ(parseHotkeyConflictSeverity(u"caution"), HotkeyConflict::Severity::caution);
    EXPECT_FALSE(parseHotkeyConflictSeverity(u"Caution").has_value());
}

// Bindings are scanned in list order, skipping other actions and disabled ones. For ask, "1" is
// disabled, so "3" gives Right Shift. Translate has only a disabled binding, and an empty list
// gives nothing.
TEST(FirstEnabledHotkey, SkipsDisabledBindingsOfTheAction) {
    const std::vector<ActionBinding> list{
        binding("1", ActionKind::ask, ModifierHotkey::leftCommand, false),
        binding("2", ActionKind::dictate, ModifierHotkey::rightCommand),
        binding("3", ActionKind::ask, ModifierHotkey::rightShift),
        binding("4", ActionKind::ask, ModifierHotkey::leftOption),
        binding("5", ActionKind::translate, ModifierHotkey::rightOption, false),
    };
    EXPECT_EQ(firstEnabledHotkey(ActionKind::ask, list), ModifierHotkey::rightShift);
    EXPECT_EQ(firstEnabledHotkey(ActionKind::translate, list), std::nullopt);
    EXPECT_EQ(firstEnabledHotkey(ActionKind::polish, {}), std::nullopt);
}
