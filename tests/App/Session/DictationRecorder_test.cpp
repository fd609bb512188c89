/*
 * Tests DictationRecorder, which writes dictation-log rows from the shared SessionValues. The
 * fixture fills those values as a finished capture would, and each test calls recordDictation and
 * then reads the in-memory store's rows back. Together the tests show that the first
 * recordDictation call after a capture uses up that capture's duration, whether or not a store was
 * set to receive the row.
 */
#include <gtest/gtest.h>

#include "App/Session/DictationRecorder.h"
#include "App/Session/SessionClocks.h"
#include "App/Session/SessionValues.h"
#include "Platform/UserDefaults.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/AppPreferences.h"

namespace halvoro {
namespace {

class DictationRecorderTest : public testing::Test {
  public:
    void SetUp() override {
        // Retention is on, so rows keep the raw transcript that the first test checks.
        AppPreferences::setTranscriptRetention(true, defaults);
        values.sessionBundleID = "org.example.Editor";
        // "de" is listed twice among the three segment languages, and the first row comes out as
        // "de".
        values.segmentLanguages = {"de", "en", "de"};
        values.sessionRawTranscript = "hallo welt";
        // Only the first recorded row may carry this capture length; the second test shows
        // recordDictation clears it.
        values.lastSessionDurationMs = 1'500;
    }

    std::vector<DictationLogEntry> rows() {
        return test::value(store->dictationLog.entries(std::nullopt, std::nullopt, std::nullopt,
                                                       std::nullopt, 10));
    }

    UserDefaults defaults;
    // The second clock's fixed value becomes each row's createdAt. The other two clocks are not
    // checked here.
    SessionClocks clocks{[] { return std::int64_t{0}; }, [] { return std::int64_t{1'700'000'000}; },
                         [] { return QStringLiteral("unused"); }};
    SessionValues values;
    std::shared_ptr<LocalStore> store = *LocalStore::inMemory();
    DictationRecorder recorder{defaults, clocks, values};
};

// The capture's length belongs to the first row after it: a second row of the same session
// (an answer inserted later) has none.
TEST_F(DictationRecorderTest, OnlyTheFirstRowAfterACaptureKeepsItsLength) {
    recorder.setStore(store);
    recorder.recordDictation("ID-1", "Hallo Welt.", true, InjectionStrategyKind::keystroke);
    recorder.recordDictation("ID-2", "Noch etwas.", false, std::nullopt);
    auto found = rows();
    ASSERT_EQ(found.size(), 2u);
    // Sorting by id puts ID-1 before ID-2, so the test does not depend on the order the store
    // returns rows in.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    EXPECT_EQ(found[0].durationMs, 1'500);
    EXPECT_EQ(found[0].language, "de");
    EXPECT_EQ(found[0].appBundleID, "org.example.Editor");
    EXPECT_EQ(found[0].rawAsr, "hallo welt");
    EXPECT_EQ(found[0].injectionStrategy, "keystroke");
    EXPECT_EQ(found[0].createdAt, 1'700'000'000);
    EXPECT_EQ(found[1].durationMs, std::nullopt);
    // A call with no strategy and no success is stored as "fail".
    EXPECT_EQ(found[1].injectionStrategy, "fail");
    EXPECT_FALSE(found[1].success);
    // "Noch etwas." has two words.
    EXPECT_EQ(found[1].billableWords, 2);
}

TEST_F(DictationRecorderTest, WithoutAStoreTheLengthIsStillTaken) {
    // No store is set yet. The call still clears the pending duration, so the later row cannot
    // pick it up.
    recorder.recordDictation("ID-1", "Lost.", true, InjectionStrategyKind::keystroke);
    EXPECT_EQ(values.lastSessionDurationMs, std::nullopt);
    recorder.setStore(store);
    recorder.recordDictation("ID-2", "Kept.", true, InjectionStrategyKind::clipboardPaste);
    const auto found = rows();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, "ID-2");
    EXPECT_EQ(found[0].durationMs, std::nullopt);
}

}  // namespace
}  // namespace halvoro
