/*
 * Exercises the correction storage path and two helpers around it. CorrectionRecorder writes each
 * CorrectionEvent into an in-memory LocalStore only while its retention predicate returns true,
 * storing a token diff and optionally linking a dictation row; when that dictation is gone it
 * returns false and logs one critical line. Store calls complete through wait(), which may only
 * run off the main thread, so every recorder and store call goes through offMain. The file also
 * checks the disabled telemetry uploader and DictionarySuggester's single-replacement rule.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <future>
#include <string_view>

#include "CorrectionCapture/CorrectionRecorder.h"
#include "CorrectionCapture/DictionarySuggester.h"
#include "CorrectionCapture/TelemetryUploader.h"
#include "Support/Clock.h"
#include "support/AudioEngine/LogRecorder.h"

using namespace halvoro;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// The recorder waits on the database, which only a non-main thread may do.
template <typename F>
auto offMain(F f) {
    // std::async with launch::async runs f on a fresh thread; get() blocks until it ends and
    // rethrows anything it threw.
    return std::async(std::launch::async, f).get();
}

std::vector<CorrectionEntry> allCorrections(const LocalStore& store, const QString& dictation) {
    return offMain([&] { return *store.corrections.entries(dictation).wait(); });
}

}  // namespace

TEST(CorrectionRecorder, WritesARowWithItsDiffOnlyWhenRetentionIsOn) {
    auto store = *LocalStore::inMemory();
    bool retention = false;
    // The predicate captures retention by reference, so flipping it later changes what the next
    // record call does.
    const CorrectionRecorder recorder{store, [&] { return retention; }};
    const CorrectionEvent event{"send it to jon", "send it to John"};

    EXPECT_FALSE(offMain([&] { return recorder.record(event, std::nullopt); }));
    EXPECT_EQ(offMain([&] { return *store->corrections.count().wait(); }), 0);

    retention = true;
    EXPECT_TRUE(offMain([&] { return recorder.record(event, std::nullopt); }));
    // Recording the same event twice stores two rows; nothing deduplicates them.
    EXPECT_TRUE(offMain([&] { return recorder.record(event, std::nullopt); }));
    EXPECT_EQ(offMain([&] { return *store->corrections.count().wait(); }), 2);
}

TEST(CorrectionRecorder, LinksTheDictation) {
    auto store = *LocalStore::inMemory();
    const CorrectionRecorder recorder{store, [] { return true; }};
    const CorrectionEvent event{"the text here", "the data here"};
    DictationLogEntry dictation;
    dictation.id = "D1";
    dictation.createdAt = Clock::epochWholeSeconds();
    // The dictation row has to exist before a correction can link to it; the next test shows what
    // happens when it does not.
    ASSERT_TRUE(offMain([&] { return store->dictationLog.insert(dictation, true).wait(); }));

    EXPECT_TRUE(offMain([&] { return recorder.record(event, QString("D1")); }));
    const auto linked = allCorrections(*store, "D1");
    ASSERT_EQ(linked.size(), 1u);
    // Token LCS keeps the shared "the " and " here", spaces included, as equal spans and reports
    // the changed word as one delete followed by one insert.
    EXPECT_EQ(linked[0].diff,
              R"({"algorithm":"token-lcs-v1","spans":[{"op":"equal","text":"the "},)"
              R"({"op":"delete","text":"text"},{"op":"insert","text":"data"},)"
              R"({"op":"equal","text":" here"}]})");
    // The id must be an uppercase hex string grouped 8-4-4-4-12.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")
                    .match(linked[0].id)
                    .hasMatch());
    EXPECT_NEAR(linked[0].capturedAt, Clock::epochWholeSeconds(), 5);
}

// Each case leaves no dictation D1 behind: clearing captured data, wiping the store, or never
// inserting it and then applying retention 0.
TEST(CorrectionRecorder, StoresNothingOnceItsDictationIsClearedOrWiped) {
    const struct {
        const char* name;
        std::function<DatabaseCall<void>(const LocalStore&)> clear;
    } cases[] = {
        {"clear captured data", [](const LocalStore& s) { return s.clearCapturedData(); }},
        {"sign-out wipe", [](const LocalStore& s) { return s.wipeAll(); }},
        {"never logged", [](const LocalStore& s) { return s.applyRetention(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = *LocalStore::inMemory();
        const CorrectionRecorder recorder{store, [] { return true; }};
        if (std::string_view(c.name) != "never logged") {
            DictationLogEntry dictation;
            dictation.id = "D1";
            dictation.createdAt = Clock::epochWholeSeconds();
            ASSERT_TRUE(
                offMain([&] { return store->dictationLog.insert(dictation, true).wait(); }));
        }
        ASSERT_TRUE(offMain([&] { return c.clear(*store).wait(); }));

        // Created after the clear, so the single line counted comes from the failed correction
        // write alone.
        test::LogRecorder log("com.halvoro.Halvoro.store");
        EXPECT_FALSE(offMain([&] {
            return recorder.record({"send it to jon", "send it to John"}, QString("D1"));
        }));
        EXPECT_EQ(offMain([&] { return *store->corrections.count().wait(); }), 0);
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().startsWith("critical: correction write failed: "))
            << log.lines().first().toStdString();
    }
}

TEST(TelemetryUploader, DisabledUploaderRefusesEveryUpload) {
    DisabledTelemetryUploader uploader;
    std::optional<Result<void>> result;
    // The callback has already run when upload returns, since result is checked right after; its
    // error carries telemetryDisabled.
    uploader.upload(QVariant("anything"), [&](Result<void> r) { result = r; });
    ASSERT_TRUE(result);
    ASSERT_FALSE(result->has_value());
    EXPECT_EQ(
        result->error(),
        (ZemError{
            ZemError::Code::telemetryDisabled, "Correction sync is off.",
            "DisabledTelemetryUploader: no-op; consent path not wired (WP-8 is local-only)"}));
}

// One contiguous changed run yields a term, with surrounding punctuation trimmed ("(jon)" gives
// "jon", "jon." gives "jon"). No suggestion for a punctuation-only edit, a pure insertion, two
// separate changed words, a digit change, an empty correction or a term over 30 chars: the 30 "a"
// row passes, 31 fails. "jon smith" to "John Smith" gives none while the hyphenated "John-Smith"
// gives one term.
TEST(DictionarySuggester, SuggestsOneShortReplacement) {
    const struct {
        const char* original;
        const char* corrected;
        std::optional<SuggestedTerm> expected;
    } cases[] = {
        {"send it to jon", "send it to John", SuggestedTerm{"jon", "John"}},
        {"iphone", "iPhone", SuggestedTerm{"iphone", "iPhone"}},
        {"open the read me file", "open the README file", SuggestedTerm{"read me", "README"}},
        {"see (jon)", "see (John)", SuggestedTerm{"jon", "John"}},
        {"ask jon.", "ask John!", SuggestedTerm{"jon", "John"}},
        {"word one", "word two three", SuggestedTerm{"one", "two three"}},
        {"我喜欢猫", "我喜欢狗", SuggestedTerm{u8("猫"), u8("狗")}},
        {"call jon smith now", "call John-Smith now", SuggestedTerm{"jon smith", "John-Smith"}},
        {"hello world", "hello, world", std::nullopt},
        {"send it", "send it now", std::nullopt},
        {"a cat and a dog", "a bat and a hog", std::nullopt},
        {"call jon smith", "call John Smith", std::nullopt},
        {"5", "6", std::nullopt},
        {"send it to jon", "", std::nullopt},
        {"x aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "x bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
         SuggestedTerm{QString(30, 'a'), QString(30, 'b')}},
        {"x aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "x bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", std::nullopt},
    };
    for (const auto& c : cases) {
        auto expected = c.expected;
        EXPECT_EQ(DictionarySuggester::suggest(u8(c.original), u8(c.corrected), {}), expected)
            << c.original << " -> " << c.corrected;
    }
}

TEST(DictionarySuggester, SkipsPhrasesAlreadyInTheDictionary) {
    DictionaryEntry jon;
    jon.phrase = "Jon";
    jon.canonical = "John";
    // An entry with phrase "Jon" and canonical "John" suppresses the suggestion of jon to John.
    EXPECT_FALSE(DictionarySuggester::suggest("send it to jon", "send it to John", {jon}));
    DictionaryEntry other;
    other.phrase = "jon ";  // compared verbatim, not trimmed
    // The trailing space makes this entry miss, so the suggestion comes back.
    EXPECT_TRUE(DictionarySuggester::suggest("send it to jon", "send it to John", {other}));
}
