/*
 * Tests SettingsModel by pairing a UserDefaults store with a FakeCoordinator's callbacks, then
 * logging the properties it publishes and the keys it writes. Each test builds a model, calls its
 * setters or commands, and checks the resulting properties, the stored values, and the order of
 * publishes, writes and callbacks. Most tests run a table of cases under SCOPED_TRACE with a new
 * store per case, so one case's writes never reach the next. Fixture tests seed `defaults` and set
 * up `coordinator` before calling makeModel, because construction reads the store and asks for a
 * permission snapshot straight away.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "LLM/Tone.h"
#include "SettingsTestSupport.h"
#include "Support/AppPreferences.h"
#include "support/MarkingTranslator.h"

using namespace halvoro;
using namespace halvoro::AppPreferences;

namespace {

// Shares one store and one fake coordinator between the test body and every model built by
// makeModel, so values seeded before makeModel are the ones construction sees.
class SettingsModelTest : public ::testing::Test {
  protected:
    // The id generator always returns "ID" and the clock always returns 1000, so a model built
    // here behaves the same on every run.
    std::unique_ptr<SettingsModel> makeModel() {
        return std::make_unique<SettingsModel>(
            std::nullopt, std::nullopt, defaults, [] { return QString("ID"); },
            [] { return std::int64_t{1000}; }, coordinator.callbacks());
    }

    // Tests seed keys here before makeModel, and read it back afterwards to see what the model
    // wrote.
    UserDefaults defaults;
    // Its fields decide the answers the callbacks give, and its `calls` list records every
    // callback in order.
    test::FakeCoordinator coordinator;
};

}  // namespace

// Seeds every preference with a value other than its default, so each getter proves the value was
// read from the store and not defaulted.
TEST_F(SettingsModelTest, ConstructionReadsEveryPreferenceAndWritesNothing) {
    defaults.setBool("indicatorShowsTranscript", true);
    defaults.setString("waveformStyle", "monochrome");
    defaults.setString("indicatorPosition", "nearCursor");
    defaults.setString("answerPanelAppearance", "light");
    defaults.setString("appTheme", "classic");
    defaults.setStringList("languageHints", {"ja", "tl"});
    defaults.setString("scriptPreference", "traditional");
    // The surrounding whitespace is trimmed on read, so the getter returns "ko".
    defaults.setString("interfaceLanguage", "  ko\n");
    defaults.setBool("transcriptRetention", true);
    defaults.setString("translationTargetLanguage", "de");
    defaults.setBool("polishedPhrasing", true);
    defaults.setString("styleNotes", "Short sentences.");
    defaults.setString("toneOverride", "Formal");  // shown as stored, not normalised
    defaults.setStringMap("appToneOverrides", {{"org.gnome.Evolution", "formal"}});

    // The counter is attached before the model exists, so any write made during construction would
    // be counted.
    test::WriteCounter writes(defaults);
    auto model = makeModel();

    EXPECT_EQ(writes.count(), 0);
    // Construction makes exactly one callback, the permission snapshot, and its answer fills
    // permissions() with the fake's default {true, false, true}.
    EXPECT_EQ(coordinator.calls, QStringList{"permissionSnapshot"});
    EXPECT_TRUE(model->indicatorShowsTranscript());
    EXPECT_EQ(model->waveformStyle(), WaveformStyle::monochrome);
    EXPECT_EQ(model->indicatorPosition(), IndicatorPosition::nearCursor);
    EXPECT_EQ(model->answerPanelAppearance(), AnswerPanelAppearance::light);
    EXPECT_EQ(model->appTheme(), AppTheme::classic);
    EXPECT_EQ(model->permissions(), (PermissionState{true, false, true}));
    EXPECT_EQ(model->languageHintCodes(), (QStringList{"ja", "tl"}));
    // The text form is the codes joined with ", ".
    EXPECT_EQ(model->languageHintsText(), "ja, tl");
    EXPECT_EQ(model->scriptPreference(), ScriptPreference::traditional);
    EXPECT_EQ(model->interfaceLanguage(), "ko");
    EXPECT_TRUE(model->transcriptRetention());
    EXPECT_EQ(model->translationTargetLanguage(), "de");
    EXPECT_TRUE(model->polishedPhrasing());
    EXPECT_EQ(model->styleNotesText(), "Short sentences.");
    EXPECT_EQ(model->toneOverride(), "Formal");
    EXPECT_EQ(model->appToneOverrides().value("org.gnome.Evolution"), "formal");
    // A freshly built model carries no status message of any kind.
    EXPECT_FALSE(model->languagesStatusMessage() || model->styleStatusMessage() ||
                 model->appToneStatusMessage() || model->privacyStatusMessage() ||
                 model->statusMessage());
    EXPECT_TRUE(model->dictionaryEntries().empty());
    EXPECT_TRUE(model->suggestions().empty());
}

// A missing key and an empty stored list both fall back to the default hints zh, en.
TEST_F(SettingsModelTest, EmptyStoreGivesTheDefaults) {
    // The first case leaves the key unset, and the second stores it as an empty list.
    for (const std::optional<QStringList>& stored :
         {std::optional<QStringList>{}, std::optional<QStringList>{QStringList{}}}) {
        UserDefaults fresh;
        if (stored) {
            fresh.setStringList("languageHints", *stored);
        }
        // `{}` passes empty Callbacks, so none of the effects can reach a coordinator.
        SettingsModel model(std::nullopt, std::nullopt, fresh, makeUuidString,
                            [] { return std::int64_t{0}; }, {});
        EXPECT_EQ(model.languageHintCodes(), (QStringList{"zh", "en"}));
        EXPECT_EQ(model.languageHintsText(), "zh, en");
        EXPECT_EQ(model.toneOverride(), "auto");
        EXPECT_EQ(model.interfaceLanguage(), "");
        EXPECT_EQ(model.waveformStyle(), WaveformStyle::violet);
        EXPECT_EQ(model.appTheme(), AppTheme::koi);
        EXPECT_EQ(model.permissions(), PermissionState{});  // no snapshot callback given
    }
}

// Each setter publishes, then writes, then (the indicator ones) calls back; the callback
// already reads the new stored value.
TEST_F(SettingsModelTest, SettersPublishThenWriteThenCallBack) {
    // One setter scenario: `log` is the expected sequence of publishes, writes and callbacks, and
    // `stored` checks the store for the new value.
    struct Case {
        const char* name;
        std::function<void(SettingsModel&)> set;
        QStringList log;
        // The predicate is checked twice: inside `observe` while the callback is running, and
        // again after the setter returns.
        std::function<bool(const UserDefaults&)> stored;
    };
    // Only the three indicator setters call onIndicatorPrefsChange. setToneOverride normalises
    // "Formal" to auto before it publishes or stores, unlike construction, which shows the raw
    // value. Setting the interface language publishes " ja " as given but stores the trimmed code,
    // and it also writes AppleLanguages.
    const Case cases[] = {
        {"script",
         [](auto& m) { m.setScriptPreference(ScriptPreference::traditional); },
         {"scriptPreference=traditional", "write scriptPreference"},
         [](auto& d) { return d.string("scriptPreference") == "traditional"; }},
        {"retention",
         [](auto& m) { m.setTranscriptRetention(true); },
         {"transcriptRetention=true", "write transcriptRetention"},
         [](auto& d) { return d.storedBool("transcriptRetention") == true; }},
        {"indicator transcript",
         [](auto& m) { m.setIndicatorShowsTranscript(true); },
         {"indicatorShowsTranscript=true", "write indicatorShowsTranscript",
          "onIndicatorPrefsChange stored=true"},
         [](auto& d) { return d.storedBool("indicatorShowsTranscript") == true; }},
        {"waveform",
         [](auto& m) { m.setWaveformStyle(WaveformStyle::monochrome); },
         {"waveformStyle=monochrome", "write waveformStyle", "onIndicatorPrefsChange stored=true"},
         [](auto& d) { return d.string("waveformStyle") == "monochrome"; }},
        {"position",
         [](auto& m) { m.setIndicatorPosition(IndicatorPosition::nearCursor); },
         {"indicatorPosition=nearCursor", "write indicatorPosition",
          "onIndicatorPrefsChange stored=true"},
         [](auto& d) { return d.string("indicatorPosition") == "nearCursor"; }},
        {"answer panel",
         [](auto& m) { m.setAnswerPanelAppearance(AnswerPanelAppearance::dark); },
         {"answerPanelAppearance=dark", "write answerPanelAppearance"},
         [](auto& d) { return d.string("answerPanelAppearance") == "dark"; }},
        {"theme",
         [](auto& m) { m.setAppTheme(AppTheme::classic); },
         {"appTheme=classic", "write appTheme"},
         [](auto& d) { return d.string("appTheme") == "classic"; }},
        {"translation off",
         [](auto& m) { m.setTranslationTargetLanguage(""); },
         {"translationTargetLanguage=", "write translationTargetLanguage"},
         [](auto& d) { return d.string("translationTargetLanguage") == ""; }},
        {"polished",
         [](auto& m) { m.setPolishedPhrasing(true); },
         {"polishedPhrasing=true", "write polishedPhrasing"},
         [](auto& d) { return d.storedBool("polishedPhrasing") == true; }},
        {"tone capitalised",
         [](auto& m) { m.setToneOverride("Formal"); },
         {"toneOverride=auto", "write toneOverride"},
         [](auto& d) { return d.string("toneOverride") == kToneAutoRawValue; }},
        {"tone casual",
         [](auto& m) { m.setToneOverride("casual"); },
         {"toneOverride=casual", "write toneOverride"},
         [](auto& d) { return d.string("toneOverride") == "casual"; }},
        {"interface language",
         [](auto& m) { m.setInterfaceLanguage(" ja "); },
         {"interfaceLanguage= ja ", "write interfaceLanguage", "write AppleLanguages"},
         [](auto& d) {
             // The stored interface language is trimmed, and AppleLanguages holds it as a one-item
             // list.
             return d.string("interfaceLanguage") == "ja" &&
                    d.stringList("AppleLanguages") == QStringList{"ja"};
         }},
    };
    // Every case gets its own store, fake and log, so no calls, writes or log lines carry over
    // between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults store;
        test::FakeCoordinator fake;
        SettingsModel model(
            std::nullopt, std::nullopt, store, makeUuidString, [] { return std::int64_t{0}; },
            fake.callbacks());
        // The log records each published property change, and formatSettingsValues makes enum and
        // struct values readable, for example "waveformStyle=monochrome".
        test::PropertyLog log(model);
        test::formatSettingsValues(log);
        // Writes go into the same log as publishes, so the expected lines pin down their order.
        test::noteWrites(store, log);
        // This runs inside the callback itself, so "stored=true" proves the value was already
        // written when the coordinator was told.
        fake.observe = [&](const QString& call) {
            const bool stored = c.stored(store);
            log.note(call + (stored ? " stored=true" : " stored=false"));
        };
        c.set(model);
        EXPECT_EQ(log.lines(), c.log);
        EXPECT_TRUE(c.stored(store));
    }
}

// Choosing the automatic language (empty string) deletes both keys instead of storing empty
// values.
TEST_F(SettingsModelTest, AutomaticInterfaceLanguageRemovesBothKeys) {
    defaults.setString("interfaceLanguage", "ja");
    defaults.setStringList("AppleLanguages", {"ja"});
    auto model = makeModel();
    model->setInterfaceLanguage("");
    EXPECT_FALSE(defaults.contains("interfaceLanguage"));
    EXPECT_FALSE(defaults.contains("AppleLanguages"));
    EXPECT_EQ(model->interfaceLanguage(), "");
}

// Drives toggleLanguageHint and addLanguageHintCodes from a given starting list, then checks
// codes, text, message, the number of writes and the stored list.
TEST_F(SettingsModelTest, LanguageHints) {
    struct Case {
        const char* name;
        QStringList start;
        std::function<void(SettingsModel&)> act;
        QStringList codes;
        std::optional<QString> message;
        // Whether exactly one write of languageHints is expected; when it is false, the store must
        // still hold `start`.
        bool written;
    };
    const auto toggle = [](QString code) {
        return [code](SettingsModel& m) { m.toggleLanguageHint(code); };
    };
    // Also checks the accept/refuse result that addLanguageHintCodes returns.
    const auto add = [](QString text, bool expected) {
        return [text, expected](SettingsModel& m) {
            EXPECT_EQ(m.addLanguageHintCodes(text), expected);
        };
    };
    // Toggling matches codes exactly, so "EN" is appended beside "en". Adding lower-cases its
    // input, skips codes already present (so "EN" is dropped when "en" exists), and splits on
    // commas, spaces and newlines. A single invalid token refuses the whole input, so "fr" in "fr,
    // english" is not added either. Deselecting the last code is refused with a message.
    const Case cases[] = {
        {"deselect the last",
         {"ja"},
         toggle("ja"),
         {"ja"},
         "Keep at least one language selected.",
         false},
        {"deselect one", {"zh", "en"}, toggle("zh"), {"en"}, std::nullopt, true},
        {"select appends", {"zh", "en"}, toggle("fr"), {"zh", "en", "fr"}, std::nullopt, true},
        {"toggle is exact", {"zh", "en"}, toggle("EN"), {"zh", "en", "EN"}, std::nullopt, true},
        {"add skips present",
         {"zh", "en"},
         add("EN, fr", true),
         {"zh", "en", "fr"},
         std::nullopt,
         true},
        {"add only present",
         {"zh", "en"},
         add("en", false),
         {"zh", "en"},
         "Already in the list.",
         false},
        {"add lower-cases",
         {"zh", "en"},
         add("PT-BR", true),
         {"zh", "en", "pt-br"},
         std::nullopt,
         true},
        {"add blank",
         {"zh", "en"},
         add(" \n\t", false),
         {"zh", "en"},
         "Enter a language code (e.g. tl).",
         false},
        {"add one invalid",
         {"zh", "en"},
         add("fr, english", false),
         {"zh", "en"},
         "\u201Cenglish\u201D isn\u2019t a valid language code (try en, zh, or pt-BR).",
         false},
        {"add several lines",
         {"zh", "en"},
         add("tl\nfil yue", true),
         {"zh", "en", "tl", "fil", "yue"},
         std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults store;
        store.setStringList("languageHints", c.start);
        SettingsModel model(std::nullopt, std::nullopt, store, makeUuidString,
                            [] { return std::int64_t{0}; }, {});
        // Attached after construction, so it counts only the writes made by the action.
        test::WriteCounter writes(store);
        c.act(model);
        EXPECT_EQ(model.languageHintCodes(), c.codes);
        EXPECT_EQ(model.languageHintsText(), c.codes.join(", "));
        EXPECT_EQ(model.languagesStatusMessage(), c.message);
        // An accepted action writes once, even when it adds several codes.
        EXPECT_EQ(writes.count(), c.written ? 1 : 0);
        EXPECT_EQ(store.stringList("languageHints"), c.written ? c.codes : c.start);
    }
}

// Checks the order of effects when a toggle is accepted after an earlier refusal left a message
// set.
TEST_F(SettingsModelTest, SavingHintsPublishesCodesTextThenClearsTheMessage) {
    auto model = makeModel();
    // Starting from zh, en, this leaves only zh.
    model->toggleLanguageHint("en");
    model->toggleLanguageHint("zh");  // refused: the last one
    // The log starts after the refusal, so it records only the effects of the "ko" toggle.
    test::PropertyLog log(*model);
    test::noteWrites(defaults, log);
    model->toggleLanguageHint("ko");
    // The codes are published before the write, and the text and the cleared message after it; a
    // cleared message is logged as "nil".
    EXPECT_EQ(log.lines(), (QStringList{"languageHintCodes=[zh, ko]", "write languageHints",
                                        "languageHintsText=zh, ko", "languagesStatusMessage=nil"}));
}

// Of the five stored codes, zh, tl and en are left out, so those are catalogue codes; the
// remaining ones keep their stored order.
TEST_F(SettingsModelTest, CustomLanguageCodesAreThoseOutsideTheCatalogue) {
    defaults.setStringList("languageHints", {"zh", "tl", "yue", "en", "pt-br"});
    EXPECT_EQ(makeModel()->customLanguageCodes(), (QStringList{"yue", "pt-br"}));
}

// The 1000 limit is counted in QString length, that is UTF-16 units, so a character outside the
// BMP counts as two.
TEST_F(SettingsModelTest, StyleNotesLimitCountsUTF16Units) {
    const QString astral = QString::fromUtf8("\xF0\x9F\x98\x80");  // two units
    struct Case {
        const char* name;
        QString notes;
        std::optional<QString> message;
    };
    // 500 astral characters come to exactly 1000 units and are accepted. 999 'a' plus one astral
    // character come to 1001 units, which is refused and reported as 1001.
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"at the limit", QString(1000, 'a'), std::nullopt},
        {"one over", QString(1001, 'a'),
         "Style notes are 1001 characters \u2014 the limit is 1000. Trim them and press Apply "
         "again; nothing was saved."},
        {"astral at the limit", astral.repeated(500), std::nullopt},
        {"astral over", QString(999, 'a') + astral,
         "Style notes are 1001 characters \u2014 the limit is 1000. Trim them and press Apply "
         "again; nothing was saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults store;
        store.setString("styleNotes", "before");
        SettingsModel model(std::nullopt, std::nullopt, store, makeUuidString,
                            [] { return std::int64_t{0}; }, {});
        // Setting the text only edits the draft, and applyStyleNotes is what validates it and
        // stores it.
        model.setStyleNotesText(c.notes);
        EXPECT_EQ(store.string("styleNotes"), "before");  // typing stores nothing
        // applyStyleNotes returns true exactly when no message is set. A refused apply leaves
        // "before" in the store.
        EXPECT_EQ(model.applyStyleNotes(), !c.message);
        EXPECT_EQ(model.styleStatusMessage(), c.message);
        EXPECT_EQ(store.string("styleNotes"), c.message ? "before" : c.notes);
    }
    // The static builder reports the length of the text it is given (1234) against the fixed limit
    // of 1000.
    EXPECT_EQ(SettingsModel::styleNotesLimitMessage(QString(1234, 'x')),
              "Style notes are 1234 characters \u2014 the limit is 1000. Trim them and press "
              "Apply again; nothing was saved.");
}

// Only the exact lower-case formal, neutral and casual survive; anything else, including capitals,
// leading spaces and the empty string, becomes auto.
TEST_F(SettingsModelTest, NormalizedToneKeepsOnlyTheThreeTones) {
    for (const auto& [raw, tone] : std::vector<std::pair<QString, QString>>{{"formal", "formal"},
                                                                            {"neutral", "neutral"},
                                                                            {"casual", "casual"},
                                                                            {"Formal", "auto"},
                                                                            {"auto", "auto"},
                                                                            {"", "auto"},
                                                                            {" casual", "auto"}}) {
        EXPECT_EQ(SettingsModel::normalizedTone(raw), tone) << raw.toStdString();
    }
}

// Each case starts from {firefox: casual} and checks the result of addAppToneOverride, the
// message, the map in memory and the map read back from the store.
TEST_F(SettingsModelTest, AppToneOverrides) {
    struct Case {
        const char* name;
        QString bundleID;
        QString tone;
        bool added;
        std::optional<QString> message;
        QMap<QString, QString> overrides;
    };
    const QMap<QString, QString> start{{"firefox", "casual"}};
    // The app ID is trimmed at both ends, but any inner whitespace, including a no-break space, is
    // refused. A blank ID is reported before the tone is checked. The tone must be exactly formal,
    // neutral or casual, so auto and "Casual" are refused. An existing ID has its tone replaced.
    const Case cases[] = {
        {"trimmed key",
         "  org.gnome.Evolution \n",
         "formal",
         true,
         std::nullopt,
         {{"firefox", "casual"}, {"org.gnome.Evolution", "formal"}}},
        {"replaces the tone", "firefox", "neutral", true, std::nullopt, {{"firefox", "neutral"}}},
        {"inner blank", "org.gnome. Evolution", "formal", false, "An app ID can't contain spaces.",
         start},
        {"inner no-break space", "org.gnome.\u00A0Evolution", "formal", false,
         "An app ID can't contain spaces.", start},
        {"blank id", " \t", "formal", false, "Enter the app's ID (e.g. org.gnome.Evolution).",
         start},
        {"blank id before bad tone", "", "loud", false,
         "Enter the app's ID (e.g. org.gnome.Evolution).", start},
        {"auto refused", "firefox", "auto", false,
         "Choose formal, neutral, or casual for the app override.", start},
        {"tone is exact", "firefox", "Casual", false,
         "Choose formal, neutral, or casual for the app override.", start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults store;
        store.setStringMap("appToneOverrides", start);
        SettingsModel model(std::nullopt, std::nullopt, store, makeUuidString,
                            [] { return std::int64_t{0}; }, {});
        test::WriteCounter writes(store);
        EXPECT_EQ(model.addAppToneOverride(c.bundleID, c.tone), c.added);
        EXPECT_EQ(model.appToneStatusMessage(), c.message);
        EXPECT_EQ(model.appToneOverrides(), c.overrides);
        // Only an accepted add writes, and the stored map always matches the model's map.
        EXPECT_EQ(writes.count(), c.added ? 1 : 0);
        EXPECT_EQ(AppPreferences::appToneOverrides(store), c.overrides);
    }
}

// Removing an override rewrites the map and clears a message left by an earlier refused add.
TEST_F(SettingsModelTest, RemovingAnAppToneRewritesAndClearsTheMessage) {
    defaults.setStringMap("appToneOverrides", {{"firefox", "casual"}});
    auto model = makeModel();
    // The blank ID is refused, which leaves a message for the removal to clear.
    model->addAppToneOverride("", "formal");
    ASSERT_TRUE(model->appToneStatusMessage());
    test::PropertyLog log(*model);
    test::noteWrites(defaults, log);
    model->removeAppToneOverride("org.gnome.Evolution");  // none: still rewritten
    // The map is published, then written, then the message is cleared.
    EXPECT_EQ(log.names(),
              (QStringList{"appToneOverrides", "write appToneOverrides", "appToneStatusMessage"}));
    EXPECT_FALSE(model->appToneStatusMessage());
    model->removeAppToneOverride("firefox");
    EXPECT_TRUE(model->appToneOverrides().isEmpty());
    // Removing the last override stores an empty dictionary and keeps the key.
    EXPECT_EQ(defaults.dictionary("appToneOverrides"), QVariantMap{});
}

// The reset writes 560 by 360 directly to the store and publishes no property.
TEST_F(SettingsModelTest, ResetAnswerPanelSizeStoresTheMinimumAndPublishesNothing) {
    defaults.setDouble("answerPanelWidth", 900);
    defaults.setDouble("answerPanelHeight", 700);
    auto model = makeModel();
    test::PropertyLog log(*model);
    model->resetAnswerPanelSize();
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(defaults.doubleValue("answerPanelWidth"), 560);
    EXPECT_EQ(defaults.doubleValue("answerPanelHeight"), 360);
}

TEST_F(SettingsModelTest, EffectsGoThroughTheCallbacks) {
    auto model = makeModel();
    // Drops the snapshot call made at construction, so only this test's calls remain.
    coordinator.calls.clear();
    // Differs from the construction answer, so the refreshed value shows up as a published change.
    coordinator.permissions = {true, true, true};
    test::PropertyLog log(*model);
    test::formatSettingsValues(log);
    model->refreshPermissions();
    model->openPermissionPane("Privacy_ListenEvent");
    model->relaunch();
    EXPECT_EQ(coordinator.calls,
              (QStringList{"permissionSnapshot", "onOpenPermissionPane Privacy_ListenEvent",
                           "onRelaunch"}));
    // Only the refresh publishes anything; the pane request (answered true by default) and
    // relaunch publish nothing.
    EXPECT_EQ(log.lines(), QStringList{"permissions=1/1/1"});
}

// The completion runs whatever the answer is, and the answer picks which privacy message is
// published.
TEST_F(SettingsModelTest, ClearCapturedDataReportsTheAnswer) {
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        coordinator.clearAnswer = answer;
        auto model = makeModel();
        test::PropertyLog log(*model);
        bool done = false;
        model->clearCapturedData([&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_EQ(log.lines(),
                  QStringList{answer ? "privacyStatusMessage=Cleared on-device dictation history "
                                       "and corrections."
                                     : "privacyStatusMessage=Couldn't clear stored data."});
    }
}

// holdClear keeps each clear request's completion in pendingClear until the test answers it by
// hand.
TEST_F(SettingsModelTest, ClearKeepsTheOldMessageUntilAnsweredAndNeverAnswersAGoneModel) {
    coordinator.holdClear = true;
    coordinator.clearAnswer = false;
    auto model = makeModel();
    // The request is held, so no message is set yet.
    model->clearCapturedData();
    coordinator.pendingClear(true);
    ASSERT_EQ(model->privacyStatusMessage(),
              "Cleared on-device dictation history and corrections.");
    // This request is held as well; the previous message stays until it is answered.
    model->clearCapturedData();
    EXPECT_EQ(model->privacyStatusMessage(),
              "Cleared on-device dictation history and corrections.");  // still the old one
    bool done = false;
    // pendingClear now holds this third request's completion; answering it after the model is
    // destroyed must neither run `done` nor touch the model.
    model->clearCapturedData([&] { done = true; });
    model.reset();
    coordinator.pendingClear(false);  // the model is gone: nothing happens
    EXPECT_FALSE(done);
}

// With empty callbacks every effect is a no-op, and a clear with nobody to answer it reports the
// failure message.
TEST_F(SettingsModelTest, WithoutCallbacksNothingBreaks) {
    SettingsModel model(std::nullopt, std::nullopt, defaults, makeUuidString,
                        [] { return std::int64_t{0}; }, {});
    model.setIndicatorShowsTranscript(true);
    model.relaunch();
    model.openPermissionPane("Privacy_Microphone");
    model.refreshPermissions();
    model.clearCapturedData();
    EXPECT_EQ(model.privacyStatusMessage(), "Couldn't clear stored data.");
}

// The model composes its status messages from the string tables; the panes then show them
// as they stand. Every one must come out of a lookup, arguments filled in afterwards.
TEST_F(SettingsModelTest, StatusMessagesAreLookedUpWithTheirArguments) {
    // Installs a translator that marks every string it is asked to translate, so a message that
    // equals marked(template) must have come from a lookup.
    test::MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    const auto marked = [](const QString& text) { return test::MarkingTranslator::marked(text); };
    struct Case {
        const char* name;
        std::function<void(SettingsModel&)> act;
        std::function<std::optional<QString>(const SettingsModel&)> message;
        QString expected;
    };
    const auto languages = [](const SettingsModel& m) { return m.languagesStatusMessage(); };
    const auto appTone = [](const SettingsModel& m) { return m.appToneStatusMessage(); };
    const auto permissions = [](const SettingsModel& m) { return m.permissionsStatusMessage(); };
    const auto dictionary = [](const SettingsModel& m) { return m.statusMessage(); };
    // "x%1y" contains a placeholder on purpose: the expected text is the marked template with %1
    // replaced afterwards, so filling in the argument before the lookup would give a different
    // result.
    const Case cases[] = {
        {"only language", [](SettingsModel& m) { m.toggleLanguageHint("en"); }, languages,
         marked("Keep at least one language selected.")},
        {"no code", [](SettingsModel& m) { m.addLanguageHintCodes(" , "); }, languages,
         marked("Enter a language code (e.g. tl).")},
        {"invalid code", [](SettingsModel& m) { m.addLanguageHintCodes("x%1y"); }, languages,
         marked("\u201C%1\u201D isn\u2019t a valid language code (try en, zh, or pt-BR).")
             .replace("%1", "x%1y")},
        {"known code", [](SettingsModel& m) { m.addLanguageHintCodes("en"); }, languages,
         marked("Already in the list.")},
        {"notes too long",
         [](SettingsModel& m) {
             m.setStyleNotesText(QString(1001, u'a'));
             m.applyStyleNotes();
         },
         [](const SettingsModel& m) { return m.styleStatusMessage(); },
         marked("Style notes are %1 characters \u2014 the limit is %2. Trim them and press "
                "Apply again; nothing was saved.")
             .replace("%1", "1001")
             .replace("%2", "1000")},
        {"empty app id", [](SettingsModel& m) { m.addAppToneOverride(" ", "formal"); }, appTone,
         marked("Enter the app's ID (e.g. org.gnome.Evolution).")},
        {"bad tone", [](SettingsModel& m) { m.addAppToneOverride("org.a", "loud"); }, appTone,
         marked("Choose formal, neutral, or casual for the app override.")},
        {"cleared", [](SettingsModel& m) { m.clearCapturedData(); },
         [](const SettingsModel& m) { return m.privacyStatusMessage(); },
         marked("Cleared on-device dictation history and corrections.")},
        {"no sound settings", [](SettingsModel& m) { m.openPermissionPane("Privacy_Microphone"); },
         permissions,
         marked("No sound settings program was found. Choose an input device in your desktop's "
                "sound settings.")},
        {"no keys", [](SettingsModel& m) { m.openPermissionPane("Privacy_ListenEvent"); },
         permissions,
         marked("Listening to keys needs an X11 session. Sign in to an X11 session to use the "
                "shortcuts.")},
        {"no store", [](SettingsModel& m) { m.addTerm("Postgres", "PostgreSQL"); }, dictionary,
         marked("Local storage is unavailable.")},
        {"empty term", [](SettingsModel& m) { m.addTerm(" ", "x"); }, dictionary,
         marked("Enter the word or phrase as it's heard.")},
    };
    // Pane requests answer false, so opening the microphone or key-listening pane sets that pane's
    // failure message.
    coordinator.paneOpens = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's store is shared by all cases, so each case resets the hints to just "en";
        // toggling "en" then hits the last-language rule, and adding "en" hits "Already in the
        // list."
        defaults.setStringList("languageHints", {"en"});
        auto model = makeModel();
        c.act(*model);
        EXPECT_EQ(c.message(*model), c.expected);
    }
    // Removes the translator so later tests see untranslated text.
    QCoreApplication::removeTranslator(&marking);
}
