/*
 * Exercises SettingsModel's dictionary and suggestion operations against an in-memory LocalStore.
 * Every operation reports through a completion that runs later on the event loop, so the fixture's
 * helpers start it and wait for its value. Tests then compare the status message, what the store
 * holds, the model's list in memory and the call names FakeCoordinator records, such as
 * onDictionaryChange. StoreFaults makes chosen store queries or writes fail, and storeEntry and
 * correction write to the store directly, bypassing the model.
 */
#include <gtest/gtest.h>

#include "SettingsTestSupport.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "StoreFaults.h"
#include "Support/Text.h"
#include "support/Auth/LogCapture.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

const QString kNFD = QString::fromUtf8("cafe\xCC\x81");  // "café" with a combining accent
// The same word precomposed; the model and the store treat it as a duplicate of kNFD.
const QString kNFC = QString::fromUtf8("caf\xC3\xA9");

// Each test gets a fresh in-memory store and a model over its dictionary and corrections. `ids`
// numbers new terms id-1, id-2 in order, and `clock` supplies their timestamps.
class SettingsDictionaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = LocalStore::inMemory();
        ASSERT_TRUE(opened.has_value());
        store = *opened;
        model = makeModel(store->dictionary, store->corrections);
    }

    std::unique_ptr<SettingsModel> makeModel(std::optional<DictionaryRepository> dictionary,
                                             std::optional<CorrectionRepository> corrections) {
        // Both lambdas capture this, so ids keep counting across calls and a test can move the
        // clock, as the update test does to 9000.
        return std::make_unique<SettingsModel>(
            std::move(dictionary), std::move(corrections), defaults,
            [this] { return QString("id-%1").arg(++ids); }, [this] { return clock; },
            coordinator.callbacks());
    }

    // Runs an operation that takes a completion to its end.
    template <typename T = bool>
    T run(const std::function<void(std::function<void(T)>)>& operation) {
        // If nothing arrives within 10 seconds, the expectation fails and T{} is returned (false
        // for a bool), so the test goes on with a failed result.
        std::optional<T> result;
        operation([&](T value) { result = value; });
        EXPECT_TRUE(test::waitUntil([&] { return result.has_value(); }, 10s));
        return result.value_or(T{});
    }
    void runVoid(const std::function<void(std::function<void()>)>& operation) {
        bool finished = false;
        operation([&] { finished = true; });
        EXPECT_TRUE(test::waitUntil([&] { return finished; }, 10s));
    }

    bool add(const QString& phrase, const QString& canonical) {
        return run<bool>([&](auto done) { model->addTerm(phrase, canonical, done); });
    }
    bool update(const QString& id, const QString& phrase, const QString& canonical) {
        return run<bool>([&](auto done) { model->updateTerm(id, phrase, canonical, done); });
    }
    std::pair<int, int> import(const QString& text) {
        return run<std::pair<int, int>>([&](auto done) { model->importDictionary(text, done); });
    }
    void load() {
        runVoid([&](auto done) { model->loadDictionary(done); });
    }
    void loadSuggestions() {
        runVoid([&](auto done) { model->loadSuggestions(done); });
    }
    std::vector<DictionaryEntry> stored() { return test::value(store->dictionary.all()); }
    QStringList storedPhrases() {
        QStringList phrases;
        for (const DictionaryEntry& entry : stored()) {
            phrases.append(entry.phrase);
        }
        return phrases;
    }
    // Writes straight to the store with id "stored-" plus the phrase; the model's list is
    // untouched until a load.
    void storeEntry(const QString& phrase, const QString& canonical) {
        DictionaryEntry entry;
        entry.id = "stored-" + phrase;
        entry.phrase = phrase;
        entry.canonical = canonical;
        test::value(store->dictionary.save(entry));
    }
    // Inserts `times` identical corrections with fresh ids c-1, c-2 and no dictation id;
    // suggestions count these repeats.
    void correction(const QString& original, const QString& corrected, int times) {
        for (int i = 0; i < times; ++i) {
            test::value(store->corrections.insert(CorrectionEntry{
                QString("c-%1").arg(++corrections), std::nullopt, original, corrected, "{}", 100}));
        }
    }
    // "nil" stands for no status message, so comparisons stay plain strings.
    QString message() const { return model->statusMessage().value_or("nil"); }

    UserDefaults defaults;
    test::FakeCoordinator coordinator;
    std::shared_ptr<LocalStore> store;
    std::unique_ptr<SettingsModel> model;
    int ids = 0;
    int corrections = 0;
    std::int64_t clock = 5000;
};

}  // namespace

TEST_F(SettingsDictionaryTest, AddTrimsAndStoresAManualTerm) {
    // Cleared first because building the model may already have recorded a call.
    coordinator.calls.clear();
    test::PropertyLog log(*model);
    test::formatSettingsValues(log);
    coordinator.observe = [&](const QString& call) { log.note(call); };
    // Both fields are trimmed before saving, and the entry gets the first generated id, source
    // manual and the clock's 5000 as both its created and updated time. The log then shows the
    // status cleared, the list republished, and only after that the coordinator told.
    EXPECT_TRUE(add("  cube nettees \n", "\tKubernetes  "));
    const std::vector<DictionaryEntry> entries = stored();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], (DictionaryEntry{"id-1", "cube nettees", "Kubernetes", std::nullopt, 1.0,
                                           DictionaryEntry::Source::manual, 5000, 5000}));
    EXPECT_EQ(log.lines(),
              (QStringList{"statusMessage=nil", "dictionaryEntries=[cube nettees→Kubernetes]",
                           "onDictionaryChange"}));
}

// Each refusal leaves the two stored terms alone and never reaches the coordinator. A blank phrase
// is reported before a blank spelling. Duplicates match despite surrounding blanks, non-ASCII
// letter case and the accent's form, and the message quotes the phrase trimmed but otherwise as
// typed.
TEST_F(SettingsDictionaryTest, RefusedAddsChangeNothing) {
    storeEntry("Ärger", "Ärger");
    storeEntry(kNFC, "Café");
    load();
    struct Case {
        const char* name;
        QString phrase;
        QString canonical;
        QString message;
    };
    const Case cases[] = {
        {"blank phrase", " \n", "x", "Enter the word or phrase as it's heard."},
        {"both blank", "", "", "Enter the word or phrase as it's heard."},
        {"blank spelling", "okay", "\t", "Enter the correct spelling to use."},
        {"letter case and blanks", "  ärger ", "x",
         "\u201C\u00E4rger\u201D is already in your dictionary."},
        {"upper case", "ÄRGER", "x", "\u201C\u00C4RGER\u201D is already in your dictionary."},
        {"canonical twin", kNFD, "x", "\u201C" + kNFD + "\u201D is already in your dictionary."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coordinator.calls.clear();
        EXPECT_FALSE(add(c.phrase, c.canonical));
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(stored().size(), 2u);
        EXPECT_TRUE(coordinator.calls.isEmpty());
    }
}

// Updating keeps the id and createdAt 5000 and stamps updatedAt with the new clock, 9000. A term
// may take its own phrase in another case, but not a phrase another term uses in any case. An
// unknown id and a blank spelling are each refused with their own message.
TEST_F(SettingsDictionaryTest, UpdateKeepsIdentityAndChecksOtherTerms) {
    ASSERT_TRUE(add("teh", "the"));
    ASSERT_TRUE(add("wifi", "Wi-Fi"));
    DictionaryEntry teh = model->dictionaryEntries()[0];
    ASSERT_EQ(teh.phrase, "teh");
    clock = 9000;

    EXPECT_TRUE(update(teh.id, " TEH ", "The"));  // its own phrase in another case
    DictionaryEntry changed = stored()[0];
    EXPECT_EQ(changed.phrase, "TEH");
    EXPECT_EQ(changed.canonical, "The");
    EXPECT_EQ(changed.createdAt, 5000);
    EXPECT_EQ(changed.updatedAt, 9000);
    EXPECT_EQ(message(), "nil");

    EXPECT_FALSE(update(teh.id, "WiFi", "x"));
    EXPECT_EQ(message(), "Another term already uses that wording.");
    EXPECT_FALSE(update("missing", "new", "x"));
    EXPECT_EQ(message(), "That term no longer exists.");
    EXPECT_FALSE(update(teh.id, "new", " "));
    EXPECT_EQ(message(), "Enter the correct spelling to use.");
}

// Deleting an id no term has still succeeds, clears the status message and tells the coordinator.
TEST_F(SettingsDictionaryTest, DeleteOfAnUnknownIdStillSucceeds) {
    ASSERT_TRUE(add("teh", "the"));
    model->setStatusMessage("Exported 1 terms.");
    coordinator.calls.clear();
    EXPECT_TRUE(run<bool>([&](auto done) { model->deleteTerm("nobody", done); }));
    EXPECT_EQ(message(), "nil");
    EXPECT_EQ(coordinator.calls, QStringList{"onDictionaryChange"});
    EXPECT_TRUE(run<bool>([&](auto done) { model->deleteTerm("id-1", done); }));
    EXPECT_TRUE(model->dictionaryEntries().empty());
}

// With no repositories, every operation ends with "Local storage is unavailable.", export gives an
// empty string and loading suggestions publishes nothing. The coordinator is never called.
TEST_F(SettingsDictionaryTest, WithoutAStoreEveryOperationSaysSo) {
    model = makeModel(std::nullopt, std::nullopt);
    coordinator.calls.clear();
    const QString unavailable = "Local storage is unavailable.";
    load();
    EXPECT_EQ(message(), unavailable);
    model->setStatusMessage(std::nullopt);
    EXPECT_FALSE(add("teh", "the"));
    EXPECT_EQ(message(), unavailable);
    model->setStatusMessage(std::nullopt);
    EXPECT_FALSE(update("id", "teh", "the"));
    EXPECT_EQ(message(), unavailable);
    model->setStatusMessage(std::nullopt);
    EXPECT_FALSE(run<bool>([&](auto done) { model->deleteTerm("id", done); }));
    EXPECT_EQ(message(), unavailable);
    model->setStatusMessage(std::nullopt);
    EXPECT_EQ(import("teh\tthe\n"), (std::pair{0, 0}));
    EXPECT_EQ(message(), unavailable);
    EXPECT_EQ(model->exportDictionary(), "");
    model->setStatusMessage(std::nullopt);
    test::PropertyLog log(*model);
    loadSuggestions();
    EXPECT_TRUE(log.lines().isEmpty());
    // A blank phrase is still reported first.
    EXPECT_FALSE(add(" ", "the"));
    EXPECT_EQ(message(), "Enter the word or phrase as it's heard.");
    EXPECT_TRUE(coordinator.calls.isEmpty());
}

TEST_F(SettingsDictionaryTest, ImportSkipsCommentsBlanksAndDuplicates) {
    coordinator.calls.clear();
    // Each line is a phrase, a tab, then the spelling; a line without a tab uses the phrase as its
    // spelling. Comment and blank lines are skipped, and TEH counts as a duplicate of teh from the
    // same import. The pair is imported, then skipped.
    EXPECT_EQ(import("# my terms\n\nteh\tthe\nTEH\tThe\nwifi\n"), (std::pair{2, 1}));
    EXPECT_EQ(message(), "Imported 2 terms, skipped 1 duplicate.");
    EXPECT_EQ(storedPhrases(), (QStringList{"teh", "wifi"}));
    EXPECT_EQ(stored()[1].canonical, "wifi");
    EXPECT_EQ(coordinator.calls, QStringList{"onDictionaryChange"});
    EXPECT_EQ(model->dictionaryEntries().size(), 2u);

    coordinator.calls.clear();
    // An import with nothing in it still reports and still tells the coordinator; the messages use
    // the singular only for a count of one.
    EXPECT_EQ(import("# nothing\n\n   \n"), (std::pair{0, 0}));
    EXPECT_EQ(message(), "Imported 0 terms, skipped 0 duplicates.");
    EXPECT_EQ(coordinator.calls, QStringList{"onDictionaryChange"});

    EXPECT_EQ(import("new\tNew\n"), (std::pair{1, 0}));
    EXPECT_EQ(message(), "Imported 1 term, skipped 0 duplicates.");
}

// The list in memory was never loaded; the store's own index folds only ASCII letters and
// compares code points. The store's phrases still decide.
TEST_F(SettingsDictionaryTest, ImportJudgesDuplicatesAgainstTheStore) {
    storeEntry("ärger", "Ärger");
    storeEntry(kNFC, "Café");
    storeEntry("kubectl", "kubectl");
    ASSERT_TRUE(model->dictionaryEntries().empty());
    // All three lines match a stored phrase once case and accent form are set aside, so only
    // "fresh" is saved: one imported, three skipped, four stored.
    EXPECT_EQ(import("ÄRGER\tÄrger\n" + kNFD + "\tCafé\nKUBECTL\tkubectl\nfresh\tFresh\n"),
              (std::pair{1, 3}));
    EXPECT_EQ(message(), "Imported 1 term, skipped 3 duplicates.");
    EXPECT_EQ(stored().size(), 4u);
}

TEST_F(SettingsDictionaryTest, ImportCountsAPhraseAddedMeanwhileAsSkipped) {
    std::optional<std::pair<int, int>> counts;
    // The racing save is queued behind the import's read, so the import finds Alpha already taken
    // when it saves and counts it as skipped.
    model->importDictionary("alpha\tAlpha\n", [&](auto result) { counts = result; });
    // Runs on the queue after the import's read and before its save.
    DictionaryEntry racing;
    racing.id = "racing";
    racing.phrase = "Alpha";
    racing.canonical = "Alpha";
    // The result of this save is not needed.
    store->dictionary.save(racing).then(nullptr, {});
    ASSERT_TRUE(test::waitUntil([&] { return counts.has_value(); }));
    EXPECT_EQ(*counts, (std::pair{0, 1}));
    EXPECT_EQ(message(), "Imported 0 terms, skipped 1 duplicate.");
}

TEST_F(SettingsDictionaryTest, ImportStorageFailures) {
    test::LogCapture logs("com.halvoro.Halvoro.store");
    {
        test::StoreFaults faults(*store->dbQueue);
        // One write to dictionary_entries fails, so "one" is not saved. "ONE" then saves with
        // spelling x, and the second "two" is a duplicate: two imported, one skipped, one failed.
        faults.failWrites("dictionary_entries", 1);
        // The failed phrase is tried again at its next line.
        EXPECT_EQ(import("one\tOne\ntwo\tTwo\nONE\tx\ntwo\n"), (std::pair{2, 1}));
    }
    EXPECT_EQ(message(), "Imported 2, skipped 1 duplicate; 1 couldn't be saved (storage error).");
    EXPECT_EQ(storedPhrases(), (QStringList{"ONE", "two"}));
    ASSERT_EQ(logs.lines().size(), 1);
    // The failed save logs exactly one error line.
    EXPECT_TRUE(logs.lines()[0].startsWith("error dictionary import: upsert failed: "));

    coordinator.calls.clear();
    test::StoreFaults faults(*store->dbQueue);
    // With the read of existing terms failing, the import saves nothing, reports the load failure
    // and does not tell the coordinator.
    faults.failQuery("dictionary_entries.id", 1);
    EXPECT_EQ(import("three\tThree\n"), (std::pair{0, 0}));
    EXPECT_EQ(message(), "Couldn't load the dictionary.");
    EXPECT_EQ(storedPhrases(), (QStringList{"ONE", "two"}));
    EXPECT_TRUE(coordinator.calls.isEmpty());
}

// Each write operation has its own failure message, and none of them reaches the coordinator. A
// failed load keeps the list loaded before it.
TEST_F(SettingsDictionaryTest, StoreFailuresOfEachOperation) {
    ASSERT_TRUE(add("teh", "the"));
    load();
    const std::vector<DictionaryEntry> before = model->dictionaryEntries();
    test::StoreFaults faults(*store->dbQueue);
    faults.failWrites("dictionary_entries");
    coordinator.calls.clear();
    EXPECT_FALSE(add("new", "New"));
    EXPECT_EQ(message(), "Couldn't save the term.");
    EXPECT_FALSE(update("id-1", "teh", "THE"));
    EXPECT_EQ(message(), "Couldn't save the changes.");
    EXPECT_FALSE(run<bool>([&](auto done) { model->deleteTerm("id-1", done); }));
    EXPECT_EQ(message(), "Couldn't delete the term.");
    EXPECT_TRUE(coordinator.calls.isEmpty());
    faults.clear();
    faults.failQuery("dictionary_entries.id");
    load();
    EXPECT_EQ(message(), "Couldn't load the dictionary.");
    EXPECT_EQ(model->dictionaryEntries(), before);
}

// The save reached the store; the reload after it did not. Its message stays.
TEST_F(SettingsDictionaryTest, AFailedReloadAfterASaveKeepsItsMessage) {
    test::StoreFaults faults(*store->dbQueue);
    faults.failQuery("dictionary_entries.id");
    coordinator.calls.clear();
    // add reports success because the save went through, and the coordinator is told. The list
    // stays empty, and the load's failure message remains.
    EXPECT_TRUE(add("teh", "the"));
    EXPECT_EQ(message(), "Couldn't load the dictionary.");
    EXPECT_EQ(coordinator.calls, QStringList{"onDictionaryChange"});
    EXPECT_TRUE(model->dictionaryEntries().empty());
    faults.clear();
    EXPECT_EQ(storedPhrases(), QStringList{"teh"});
}

// Suggestions leave out a pair seen only once, and any pair whose phrase the dictionary already
// holds, matched across case and the accent's form. Pairs seen two or more times remain.
TEST_F(SettingsDictionaryTest, SuggestionsLeaveOutRareKnownAndDismissedPairs) {
    correction("teh", "the", 3);
    correction("cube nettes", "Kubernetes", 2);
    correction("once", "Once", 1);
    correction(kNFD, "Café", 2);
    correction("ÄRGER", "Ärger", 4);
    storeEntry(kNFC, "Café");
    storeEntry("ärger", "Ärger");
    load();
    loadSuggestions();
    EXPECT_EQ(test::describe(model->suggestions()), "[teh→the×3, cube nettes→Kubernetes×2]");

    // A dismissed pair stays hidden for this model even after its count grows to four and
    // suggestions load again.
    model->dismissSuggestion({"teh", "the", 3});
    EXPECT_EQ(test::describe(model->suggestions()), "[cube nettes→Kubernetes×2]");
    correction("teh", "the", 1);
    loadSuggestions();
    EXPECT_EQ(test::describe(model->suggestions()), "[cube nettes→Kubernetes×2]");

    // A new model forgets the dismissal.
    model = makeModel(store->dictionary, store->corrections);
    load();
    loadSuggestions();
    EXPECT_EQ(model->suggestions().size(), 2u);
}

TEST_F(SettingsDictionaryTest, AcceptingASuggestion) {
    correction("teh", "the", 2);
    // A correction to a blank spelling is still offered as a suggestion, but accepting it fails
    // the same check as a manual add.
    correction("wifi", " ", 2);
    loadSuggestions();
    ASSERT_EQ(model->suggestions().size(), 2u);

    EXPECT_FALSE(run<bool>([&](auto done) { model->acceptSuggestion({"wifi", " ", 2}, done); }));
    EXPECT_EQ(message(), "Enter the correct spelling to use.");
    EXPECT_EQ(model->suggestions().size(), 2u);

    EXPECT_TRUE(run<bool>([&](auto done) { model->acceptSuggestion({"teh", "the", 2}, done); }));
    // An accepted suggestion is stored with source suggested and leaves the suggestion list.
    EXPECT_EQ(stored()[0].source, DictionaryEntry::Source::suggested);
    EXPECT_EQ(test::describe(model->suggestions()), "[wifi→ ×2]");

    test::StoreFaults faults(*store->dbQueue);
    // A failed load of suggestions sets its message and keeps the list from before.
    faults.failQuery("corrections.original_text");
    loadSuggestions();
    EXPECT_EQ(message(), "Couldn't load suggestions.");
    EXPECT_EQ(model->suggestions().size(), 1u);
}

// Export writes phrase, tab, spelling per line from the list in memory, in the list's order.
TEST_F(SettingsDictionaryTest, ExportIsTheListInMemory) {
    ASSERT_TRUE(add("teh", "the"));
    ASSERT_TRUE(add("wifi", "Wi-Fi"));
    EXPECT_EQ(model->exportDictionary(), "teh\tthe\nwifi\tWi-Fi\n");
    EXPECT_EQ(model->dictionaryList()->rowCount(), 2);
    EXPECT_EQ(model->dictionaryList()->index(1).data(DictionaryListModel::canonicalRole), "Wi-Fi");
}

// Starts three operations and destroys the model before any can finish; none of their completions
// runs in the next 200 ms.
TEST_F(SettingsDictionaryTest, AModelDestroyedMidOperationIsNeverCalledBack) {
    bool called = false;
    model->addTerm("teh", "the", [&](bool) { called = true; });
    model->importDictionary("a\nb\nc\n", [&](auto) { called = true; });
    model->loadSuggestions([&] { called = true; });
    model.reset();
    test::spin(200ms);
    EXPECT_FALSE(called);
    EXPECT_TRUE(coordinator.calls.size() <= 1);  // only the construction's snapshot
}
