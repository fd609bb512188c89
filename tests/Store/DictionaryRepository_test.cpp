/*
 * Exercises the dictionary and correction repositories of an in-memory LocalStore through their
 * asynchronous results. Each test gets a fresh store from the fixture, writes rows through the
 * repositories, and checks what reads, counts and refused writes report. test::value is used where
 * a result is expected to succeed and yields its value, while test::await keeps the whole result
 * so a test can inspect the error. Together the cases pin down upsert by id, the case-insensitive
 * unique phrase index, binary ordering, decoding failures, the foreign key from corrections to the
 * dictation log with its cascade, and grouping of correction pairs into suggestion candidates.
 */
#include <gtest/gtest.h>

#include "Store/LocalStore.h"
#include "StoreTestSupport.h"

using namespace halvoro;

namespace {

class RepositoryTest : public ::testing::Test {
  protected:
    // Each test starts from its own in-memory store; a fatal failure here skips the test body, so
    // store is never used unopened.
    void SetUp() override {
        auto opened = LocalStore::inMemory();
        ASSERT_TRUE(opened.has_value());
        store = *opened;
    }
    // The tests call save and insert through these const references, so those repository methods
    // must be const.
    const DictionaryRepository& dictionary() const { return store->dictionary; }
    const CorrectionRepository& corrections() const { return store->corrections; }

    // Inserts a correction with the literal {} as its fifth field and expects success. dictation
    // may be empty so a correction can be attached to no logged dictation. capturedAt defaults to
    // 100, which the deleteOlderThan checks later depend on.
    void correction(const QString& id, std::optional<QString> dictation, const QString& original,
                    const QString& corrected, std::int64_t capturedAt = 100) {
        test::value(corrections().insert(
            CorrectionEntry{id, std::move(dictation), original, corrected, "{}", capturedAt}));
    }

    // Held as a shared_ptr because LocalStore::inMemory hands one out; both accessors reach into
    // it.
    std::shared_ptr<LocalStore> store;
};

}  // namespace

// Saving the same id twice updates in place: the second save changes canonical, clears the hint,
// switches source and bumps updatedAt. The row read back equals the second state, so each of those
// fields is written on update, and there is still only one row.
TEST_F(RepositoryTest, SaveInsertsThenUpdatesTheSameRow) {
    DictionaryEntry entry = test::dictionaryEntry("okay", "OK");
    entry.phoneticHint = "oh kay";
    test::value(dictionary().save(entry));
    entry.canonical = "O.K.";
    entry.phoneticHint.reset();  // absent overwrites the stored hint
    entry.source = DictionaryEntry::Source::suggested;
    entry.updatedAt = 200;
    test::value(dictionary().save(entry));
    EXPECT_EQ(test::value(dictionary().all()), std::vector<DictionaryEntry>{entry});
    EXPECT_EQ(test::value(dictionary().entry(entry.id)), entry);
    // An unknown id gives an empty optional rather than an error.
    EXPECT_EQ(test::value(dictionary().entry("missing")), std::nullopt);
    EXPECT_EQ(test::value(dictionary().count()), 1);
}

// The phrase index ignores ASCII case: Teams clashes with teams, and the refusal surfaces as
// SQLite's unique-constraint extended code instead of overwriting the first row.
TEST_F(RepositoryTest, SaveOfAnAsciiCaseDuplicateFailsAndWritesNothing) {
    const DictionaryEntry teams = test::dictionaryEntry("teams", "Teams");
    test::value(dictionary().save(teams));
    auto clash = test::await(dictionary().save(test::dictionaryEntry("Teams", "MS Teams")));
    ASSERT_FALSE(clash.has_value());
    EXPECT_EQ(clash.error().extendedCode, SQLITE_CONSTRAINT_UNIQUE);
    // An update that would rename another entry into the clash fails the same way.
    test::value(dictionary().save(test::dictionaryEntry("slack", "Slack")));
    // Saving id-slack with phrase TEAMS updates an existing row, yet the index still refuses it.
    // The stored phrase stays slack, so a failed save leaves the row as it was.
    auto rename =
        test::await(dictionary().save(test::dictionaryEntry("TEAMS", "x", 1.0, "id-slack")));
    ASSERT_FALSE(rename.has_value());
    EXPECT_EQ(test::value(dictionary().entry("id-slack"))->phrase, "slack");
    EXPECT_EQ(test::value(dictionary().count()), 2);
}

// Binary order compares code units, so upper-case Zoom sorts before lower-case apple; a
// case-insensitive order would put Zoom last.
TEST_F(RepositoryTest, AllListsPhrasesInBinaryOrder) {
    for (const char* phrase : {"banana", "apple", "Zoom"}) {
        test::value(dictionary().save(test::dictionaryEntry(phrase, phrase)));
    }
    QStringList phrases;
    for (const auto& entry : test::value(dictionary().all())) {
        phrases.append(entry.phrase);
    }
    EXPECT_EQ(phrases, (QStringList{"Zoom", "apple", "banana"}));
}

// remove returns whether a row was deleted: false for an unknown id, true for the entry saved just
// above, which is addressed as id-a.
TEST_F(RepositoryTest, RemoveReportsWhetherARowWent) {
    test::value(dictionary().save(test::dictionaryEntry("a", "A")));
    EXPECT_FALSE(test::value(dictionary().remove("nope")));
    EXPECT_TRUE(test::value(dictionary().remove("id-a")));
    EXPECT_EQ(test::value(dictionary().count()), 0);
}

TEST_F(RepositoryTest, UnknownSourceFailsTheWholeFetch) {
    test::value(dictionary().save(test::dictionaryEntry("good", "Good")));
    // Writing straight to the table bypasses the repository, so a source string it doesn't
    // recognise can be stored. Reading all rows then fails as a decoding error instead of skipping
    // the bad row and returning the good one.
    test::execute(*store->dbQueue,
                  "INSERT INTO dictionary_entries (id, phrase, canonical, source, created_at, "
                  "updated_at) VALUES ('bad', 'bad', 'Bad', 'Manual', 1, 1)");
    auto all = test::await(dictionary().all());
    ASSERT_FALSE(all.has_value());
    EXPECT_EQ(all.error().kind, DatabaseError::Kind::decoding);
}

// A phrase reported absent must save; a phrase the unique index refuses must be reported.
TEST_F(RepositoryTest, PhraseExistsAgreesWithTheUniqueIndex) {
    struct Case {
        const char* stored;
        const char* candidate;
        bool exists;
    };
    // Each case stores one phrase and probes another. ASCII letters and the Kelvin sign fold to
    // the stored phrase, while the ß to SS expansion and a mere prefix do not.
    const std::vector<Case> cases = {
        {"Foo", "FOO", true},
        {"Ärger", "ÄRGER", true},         // index: lower() keeps Ä, so these clash
        {"ärger", "Ärger", true},         // index allows both; reported present all the same
        {"kelvin", "\u212Aelvin", true},  // KELVIN SIGN lowercases to k
        {"straße", "STRASSE", false},
        {"foo", "food", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candidate);
        // Cleared per case so the row with the fixed id stored is the only one.
        ASSERT_TRUE(test::await(dictionary().deleteAll()).has_value());
        test::value(dictionary().save(test::dictionaryEntry(c.stored, "x", 1.0, "stored")));
        EXPECT_EQ(test::value(dictionary().phraseExists(c.candidate, std::nullopt)), c.exists);
        // Excluding the stored row's own id means its phrase isn't counted against itself, as an
        // edit of that same entry would need.
        EXPECT_FALSE(test::value(dictionary().phraseExists(c.candidate, QString("stored"))));
        // The save outcome is checked in one direction only: an absent phrase must save, and a
        // refused save must have been reported present. A present phrase may still save, as the
        // ärger and Ärger pair does.
        const bool saved =
            test::await(dictionary().save(test::dictionaryEntry(c.candidate, "y", 1.0, "new")))
                .has_value();
        if (!c.exists) {
            EXPECT_TRUE(saved);
        }
        if (!saved) {
            EXPECT_TRUE(c.exists);
        }
    }
}

// Corrections point at the dictation log through a foreign key. Naming a dictation that isn't
// logged is refused with SQLite's foreign-key extended code, while a correction with no dictation
// at all is accepted.
TEST_F(RepositoryTest, CorrectionsMustNameALoggedDictation) {
    test::value(store->dictationLog.insert(test::logEntry("d1", 10), true));
    auto orphan = test::await(
        corrections().insert(CorrectionEntry{"c1", QString("nobody"), "a", "b", "{}", 1}));
    ASSERT_FALSE(orphan.has_value());
    EXPECT_EQ(orphan.error().extendedCode, SQLITE_CONSTRAINT_FOREIGNKEY);
    correction("c2", std::nullopt, "a", "b");
    correction("c3", QString("d1"), "x", "y", 30);
    correction("c4", QString("d1"), "x", "z", 20);
    QStringList ids;
    // entries returns only d1's corrections, ordered by capture time ascending: c4 at 20 before c3
    // at 30. The unattached c2 is left out.
    for (const auto& entry : test::value(corrections().entries("d1"))) {
        ids.append(entry.id);
    }
    EXPECT_EQ(ids, (QStringList{"c4", "c3"}));
    EXPECT_EQ(test::value(corrections().count()), 3);
    // Deleting the dictation takes its corrections along, never the unattached one.
    test::value(store->dictationLog.deleteAll());
    // Deleting the log takes c3 and c4 with it through the cascade, leaving only c2.
    EXPECT_EQ(test::value(corrections().count()), 1);
    // The cutoff is strict: c2 was captured at the default 100, so a cutoff of 100 keeps it and
    // 101 removes it. The return value is the number of rows deleted.
    EXPECT_EQ(test::value(corrections().deleteOlderThan(100)), 0);
    EXPECT_EQ(test::value(corrections().deleteOlderThan(101)), 1);
}

// Corrections are grouped by exact original and corrected pair and counted.
// suggestionCandidates(2) keeps groups with at least two, so foo to bar and Teh to the, each with
// one, drop out. Results go by count descending: teh (3) first, then the ties a, b and recieve in
// ascending order of original.
TEST_F(RepositoryTest, SuggestionCandidatesGroupCountAndOrder) {
    int n = 0;
    // n is shared across every call so each correction id c0, c1 and onward is unique.
    const auto repeat = [&](const char* original, const char* corrected, int times) {
        for (int i = 0; i < times; ++i) {
            correction(QString("c%1").arg(n++), std::nullopt, original, corrected);
        }
    };
    repeat("teh", "the", 3);
    repeat("recieve", "receive", 2);
    repeat("foo", "bar", 1);
    repeat("b", "beta", 2);
    repeat("a", "alpha", 2);
    repeat("Teh", "the", 1);  // a different pair: case-sensitive grouping
    EXPECT_EQ(
        test::value(corrections().suggestionCandidates(2)),
        (std::vector<SuggestionCandidate>{
            {"teh", "the", 3}, {"a", "alpha", 2}, {"b", "beta", 2}, {"recieve", "receive", 2}}));
}
