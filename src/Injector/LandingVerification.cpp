/*
 * Decides whether a dictated text reached the focused field from accessibility readings taken
 * before and after an insertion attempt. The length checks (verifyGrowth, verifyLanding,
 * verifyReplacement and their helpers grewOrNot and replacedOrNot) compare character counts, caret
 * and selection, and return an InjectionOutcome. The word checks (verifyWords,
 * verifyReplacementWords) compare the field's characters with the text through LandedWords and
 * return a Landing. Where the words cannot be read, or cannot decide, they fall back on the length
 * checks and wrap that outcome with Landing::of. confirmImpostor is called once per read of a
 * series and keeps the last chance-prone impostor reading in a caller-owned optional, so such a
 * verdict stands only after two identical reads.
 */
#include "Injector/LandingVerification.h"

#include "Injector/LandedWords.h"
#include "Injector/TerminalEmulators.h"
#include "Support/Graphemes.h"
#include "Support/Log.h"
#include "Support/Text.h"

#include <QCoreApplication>
#include <algorithm>

namespace halvoro {

namespace {

QString notInsertedMessage() {
    return QCoreApplication::translate("Injector",
                                       "Couldn't insert the text into the focused field.");
}

// For a before or after value that could not be read at all: reported as undetectable, not failed,
// so callers do not read it as "not seen yet".
InjectionOutcome unreadable(const std::optional<QString>& bundleID) {
    qCInfo(Log::injector()).noquote()
        << QStringLiteral("inject undetectable: AX value unreadable bundle=%1")
               .arg(bundleOrPlaceholder(bundleID));
    return InjectionOutcome::undetectable(bundleID);
}

// For a container whose text is only embedded objects, where a change in the field with the caret
// never shows.
InjectionOutcome notTheField(const std::optional<QString>& bundleID) {
    qCInfo(Log::injector()).noquote()
        << QStringLiteral(
               "inject undetectable: focused element holds only embedded objects, not the "
               "field with the caret bundle=%1")
               .arg(bundleOrPlaceholder(bundleID));
    return InjectionOutcome::undetectable(bundleID);
}

// Only a clipboard paste into a bundle listed in pasteTrustedBundleIDs qualifies, and an absent
// bundle id never does. This lets a paste count as landed without growth, and makes verifyWords
// skip reading words altogether.
bool trustedPaste(const std::optional<QString>& bundleID, InjectionStrategyKind strategy) {
    return bundleID && strategy == InjectionStrategyKind::clipboardPaste &&
           pasteTrustedBundleIDs().contains(*bundleID);
}

// Rows for a text inserted at the caret, from the lengths before (b) and after (a).
InjectionOutcome grewOrNot(std::int64_t b, std::int64_t a, const std::optional<QString>& bundleID,
                           InjectionStrategyKind strategy) {
    const QString bundle = bundleOrPlaceholder(bundleID);
    // Any growth counts, e.g. 10→11, whatever was inserted. Without growth a trusted paste still
    // succeeds (even 10→9); anything else fails, which Landing::of turns into "not seen yet".
    if (a > b) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("inject succeeded length=%1→%2 bundle=%3").arg(b).arg(a).arg(bundle);
        return InjectionOutcome::succeeded();
    }
    if (trustedPaste(bundleID, strategy)) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral(
                   "inject succeeded (paste into %1; grow signal unreliable, value %2→%3 — "
                   "trusting ⌘V)")
                   .arg(bundle, QString::number(b), QString::number(a));
        return InjectionOutcome::succeeded();
    }
    qCCritical(Log::injector()).noquote()
        << QStringLiteral("inject failed: AX value did not grow length=%1→%2 bundle=%3")
               .arg(b)
               .arg(a)
               .arg(bundle);
    return InjectionOutcome::failed(
        {ZemError::Code::injectionFailed, notInsertedMessage(),
         QStringLiteral(
             "kAXValueAttribute did not grow (before=%1 chars, after=%2 chars, bundle=%3)")
             .arg(b)
             .arg(a)
             .arg(bundle)});
}

// A text typed or pasted over a selection, from lengths, caret and selection alone. The
// application counts either code points or UTF-16 units; a text inside the Basic Plane is
// the same length in both, and otherwise either may match.
InjectionOutcome replacedOrNot(const QString& text, const AXValueReading::TextLength& before,
                               const AXValueReading::TextLength& after,
                               const std::optional<QString>& bundleID) {
    const QString bundle = bundleOrPlaceholder(bundleID);
    const std::int64_t b = before.characters;
    const std::int64_t a = after.characters;
    const std::int64_t r = before.selectionLength();
    const std::int64_t start = before.selectionStart;
    // Both counts of the text: "hi😀" is 3 code points but 4 UTF-16 units, and the application may
    // use either unit.
    const std::int64_t units[] = {static_cast<std::int64_t>(text.toUcs4().size()),
                                  static_cast<std::int64_t>(text.size())};
    std::int64_t longest = 0;
    for (const std::int64_t t : units) {
        // Example: b=20 with 5 selected gives expected 18 (code points) or 19 (UTF-16). The larger
        // is kept in longest for the part-way test below.
        const std::int64_t expected = b - r + t;
        longest = std::max(longest, expected);
        // A match also needs the selection gone and the caret right after the text, unless the
        // caret is unknown (negative).
        if (a == expected && after.selectionLength() == 0 &&
            (after.caret < 0 || after.caret == start + t)) {
            qCInfo(Log::injector()).noquote()
                << QStringLiteral(
                       "inject succeeded (replacement of %1 selected) length=%2→%3 caret=%4 "
                       "bundle=%5")
                       .arg(r)
                       .arg(b)
                       .arg(a)
                       .arg(after.caret)
                       .arg(bundle);
            return InjectionOutcome::succeeded();
        }
    }
    // Same length and same selection bounds: nothing was replaced yet.
    const bool unchanged = a == b && after.selectionStart == before.selectionStart &&
                           after.selectionEnd == before.selectionEnd;
    // Typing replaces the selection with the first character and adds the others one by one;
    // a paste may delete it before inserting. Either can be read half done.
    const bool partWay = a >= b - r && a < longest && !unchanged;
    // Both cases are reported as failed, which callers take as "not seen yet". The expected length
    // shown uses the code-point count.
    if (unchanged || partWay) {
        qCCritical(Log::injector()).noquote()
            << QStringLiteral("inject failed: replacement of %1 selected not seen %2")
                   .arg(r)
                   .arg(QStringLiteral("len=%1→%2 want=%3 bundle=%4")
                            .arg(b)
                            .arg(a)
                            .arg(b - r + units[0])
                            .arg(bundle));
        return InjectionOutcome::failed(
            {ZemError::Code::injectionFailed, notInsertedMessage(),
             QStringLiteral(
                 "replacement: kAXValueAttribute unchanged (before=%1, expected=%2, bundle=%3)")
                 .arg(b)
                 .arg(b - r + units[0])
                 .arg(bundle)});
    }
    // A length below b - r, above longest, or at longest with the caret or selection elsewhere: no
    // reading can tell what happened.
    qCInfo(Log::injector()).noquote()
        << QStringLiteral("inject undetectable: replacement changed value to unexpected length %1")
               .arg(QStringLiteral("%1→%2 expected=%3 caret=%4 bundle=%5")
                        .arg(b)
                        .arg(a)
                        .arg(b - r + units[0])
                        .arg(after.caret)
                        .arg(bundle));
    return InjectionOutcome::undetectable(bundleID);
}

bool sameObject(const QString& one, const QString& other) {
    // An empty identifier on either side counts as the same object, so only two known, differing
    // identifiers stop a comparison.
    return one.isEmpty() || other.isEmpty() || one == other;
}

// Wraps a failed outcome with its detail in the notSeenYet verdict. No impostor reading is
// attached, so confirmImpostor clears its stored reading on it.
Landing notSeenYet(QString detail) {
    return {Landing::Verdict::notSeenYet,
            InjectionOutcome::failed(
                {ZemError::Code::injectionFailed, notInsertedMessage(), std::move(detail)})};
}

// An earlier clipboard shorter than this (trimmed), or blank, can match the field's own
// characters by chance: a paste over a selection read part-way, the selection gone and
// nothing in its place yet, shows whatever followed it where the text goes.
constexpr qsizetype kImpostorSureLength = 8;

bool matchesByChance(const QString& impostor) {
    // Counts grapheme clusters of the comparable form with the ends trimmed. "  ok  " gives 2 and
    // a blank clipboard gives 0; both are below 8, so both count as chance matches.
    return Graphemes::count(LandedWords::comparable(impostor).trimmed()) < kImpostorSureLength;
}

// `reading`: what the read showed, for an impostor that may match by chance.
Landing impostorPasted(const std::optional<QString>& bundleID, const QString& impostor,
                       const QString& reading) {
    const QString bundle = bundleOrPlaceholder(bundleID);
    // The outcome fails either way. Only for a chance-prone impostor is the reading attached, so
    // confirmImpostor asks for a second identical read; a sure impostor carries none and stands at
    // once.
    const bool byChance = matchesByChance(impostor);
    if (byChance) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral(
                   "inject: the field may show the clipboard's short earlier content bundle=%1")
                   .arg(bundle);
    } else {
        qCCritical(Log::injector()).noquote()
            << QStringLiteral(
                   "inject failed: the field shows the clipboard's earlier content, not the text "
                   "bundle=%1")
                   .arg(bundle);
    }
    return {
        Landing::Verdict::impostor,
        InjectionOutcome::failed(
            {ZemError::Code::injectionFailed,
             QCoreApplication::translate("Injector",
                                         "Your earlier clipboard was pasted instead of the text."),
             QStringLiteral("the clipboard's earlier content was pasted (bundle=%1)").arg(bundle)}),
        byChance ? std::optional<QString>(reading) : std::nullopt};
}

}  // namespace

Landing Landing::of(InjectionOutcome outcome) {
    // Mapping: succeeded→landed, failed→notSeenYet, anything else→undetectable.
    const Verdict verdict = outcome.isSucceeded() ? Verdict::landed
                            : outcome.isFailed()  ? Verdict::notSeenYet
                                                  : Verdict::undetectable;
    return {verdict, std::move(outcome)};
}

Landing verifyWords(const QString& text, const std::optional<QString>& impostor,
                    const std::optional<AXValueReading::TextLength>& before,
                    const std::optional<AXValueReading::TextLength>& after,
                    const SpanReader& readSpan, const std::optional<QString>& bundleID,
                    InjectionStrategyKind strategy) {
    // Deferred so that verifyGrowth runs only on the paths that fall back on lengths.
    const auto byLengths = [&] {
        return Landing::of(verifyGrowth(text, before, after, bundleID, strategy));
    };
    // Without both lengths, inside a container, across two known objects, or for a trusted paste,
    // no words are read.
    if (!before || !after || before->embeddedOnly || after->embeddedOnly ||
        !sameObject(before->object, after->object) || trustedPaste(bundleID, strategy)) {
        return byLengths();
    }
    const QString bundle = bundleOrPlaceholder(bundleID);
    const std::int64_t b = before->characters;
    const std::int64_t a = after->characters;
    const std::int64_t replaced = before->selectionLength();
    const bool selection = replaced > 0;
    // An unknown caret on either side counts as unchanged.
    const bool caretKept = before->caret < 0 || after->caret < 0 || before->caret == after->caret;
    // A field exactly as it was: the lengths decide. With a selection, replacedOrNot sees it
    // unchanged; without one, grewOrNot sees no growth and no trusted paste. Both give "not seen
    // yet".
    if (a == b && caretKept && after->selectionStart == before->selectionStart &&
        after->selectionEnd == before->selectionEnd) {
        return byLengths();
    }
    // Twice the longer of text and impostor in UTF-16, so the span covers either unit plus the
    // allowances LandedWords makes.
    const std::int64_t wanted = LandedWords::spanLength(text, impostor);
    // Only without a selection and with a known caret that still lies within the new length.
    // Example: caret 10, a=15, wanted 12: characters 10 to 15 are read.
    if (!selection && before->caret >= 0 && before->caret <= a) {
        // Where the insertion began: the text there has landed whatever follows it, such as
        // a later dictation typed close behind, whose words end at the caret now.
        const auto atCaret = readSpan(before->caret, std::min(a, before->caret + wanted));
        // Only a full match of the text, anchored at its start, decides here. Part of it, the
        // impostor or other words fall through to the end-anchored read below.
        if (atCaret && sameObject(atCaret->object, after->object) &&
            LandedWords::compare(atCaret->text, text, impostor, LandedWords::Anchor::start) ==
                LandedWords::Seen::text) {
            qCInfo(Log::injector()).noquote()
                << QStringLiteral(
                       "inject succeeded: its words seen where the caret was length=%1→%2 "
                       "caret=%3→%4 bundle=%5")
                       .arg(b)
                       .arg(a)
                       .arg(before->caret)
                       .arg(after->caret)
                       .arg(bundle);
            return {Landing::Verdict::landed, InjectionOutcome::succeeded()};
        }
    }
    const LandedWords::Anchor anchor =
        selection ? LandedWords::Anchor::start : LandedWords::Anchor::end;
    std::int64_t start = 0;
    std::int64_t end = 0;
    // Over a selection the span runs forward from the replaced range's start, capped at the new
    // length. Otherwise it ends at the caret (or at a when the caret is unknown) and reaches
    // wanted back, floored at 0. Example: caret 15, wanted 12 → 3 to 15.
    if (selection) {
        start = before->selectionStart;
        end = std::min(a, start + wanted);
    } else {
        end = after->caret >= 0 ? std::min(after->caret, a) : a;
        start = std::max<std::int64_t>(0, end - wanted);
    }
    // A selection start beyond the new length gives start > end, and then nothing is read.
    const std::optional<AXValueReading::TextSpan> span =
        start <= end ? readSpan(start, end) : std::nullopt;
    if (!span || !sameObject(span->object, after->object)) {
        // An application may move the caret before its length follows (a large document).
        // Where the words can be read they decide: an editor that drops a placeholder (an
        // emptied web block's line break) as the text comes in ends one short of the sum.
        const std::int64_t from = selection ? before->selectionStart : before->caret;
        // Tried for each unit count. Example: from=10, t=5, caret now 15, b=20 and a=24 < 25: the
        // caret moved by the text but the length lags behind, so "not seen yet". An unknown origin
        // (from < 0) skips the test.
        for (const std::int64_t t : {static_cast<std::int64_t>(text.toUcs4().size()),
                                     static_cast<std::int64_t>(text.size())}) {
            if (from >= 0 && after->caret == from + t && a < b - replaced + t) {
                return notSeenYet(
                    QStringLiteral("the caret moved by the text's length, the length behind "
                                   "(before=%1, after=%2, caret=%3, bundle=%4)")
                        .arg(b)
                        .arg(a)
                        .arg(after->caret)
                        .arg(bundle));
            }
        }
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("the field's words could not be read — its lengths decide bundle=%1")
                   .arg(bundle);
        // With no such lag, the lengths decide as verifyGrowth does.
        return byLengths();
    }
    switch (LandedWords::compare(span->text, text, impostor, anchor)) {
        case LandedWords::Seen::text:
            qCInfo(Log::injector()).noquote()
                << QStringLiteral("inject succeeded: its words seen length=%1→%2 bundle=%3")
                       .arg(b)
                       .arg(a)
                       .arg(bundle);
            return {Landing::Verdict::landed, InjectionOutcome::succeeded()};
        case LandedWords::Seen::partOfText:
            qCInfo(Log::injector()).noquote()
                << QStringLiteral("inject: part of the text seen so far length=%1→%2 bundle=%3")
                       .arg(b)
                       .arg(a)
                       .arg(bundle);
            return notSeenYet(
                QStringLiteral("part of the text seen (before=%1, after=%2, bundle=%3)")
                    .arg(b)
                    .arg(a)
                    .arg(bundle));
        case LandedWords::Seen::impostor:
            // The reading packs the length, caret, selection bounds and object ahead of the span's
            // words. confirmImpostor's comparison of two reads therefore needs the whole read
            // state to repeat, not only the words.
            return impostorPasted(bundleID, *impostor,
                                  QStringLiteral("%1 %2 %3 %4 %5|")
                                          .arg(a)
                                          .arg(after->caret)
                                          .arg(after->selectionStart)
                                          .arg(after->selectionEnd)
                                          .arg(span->object) +
                                      span->text);
        case LandedWords::Seen::other:
            // Falls through to the "not seen yet" below.
            break;
    }
    // Other words where the text should be: an application still taking the keys (a selection
    // not yet replaced, an address bar's inline completion) shows them for a while, so they
    // are read again like a field still filling; words that stay end the chain undetectable.
    qCInfo(Log::injector()).noquote()
        << QStringLiteral(
               "inject: the field shows other words where the text should be length=%1→%2 "
               "caret=%3→%4 bundle=%5")
               .arg(b)
               .arg(a)
               .arg(before->caret)
               .arg(after->caret)
               .arg(bundle);
    return notSeenYet(QStringLiteral("other words where the text should be (before=%1, "
                                     "after=%2, bundle=%3)")
                          .arg(b)
                          .arg(a)
                          .arg(bundle));
}

Landing verifyReplacementWords(const QString& text, const std::optional<QString>& impostor,
                               const std::optional<QString>& before,
                               const std::optional<QString>& after,
                               const std::optional<QString>& bundleID,
                               InjectionStrategyKind strategy, std::int64_t replacedLength) {
    // The length verdict comes first. A failure, an unread or container value, or values
    // Text::canonicallyEqual finds equal keep it as it is. A succeeded or undetectable verdict on
    // lengths is then overridden by the words.
    InjectionOutcome byLengths =
        verifyLanding(text, before, after, bundleID, strategy, replacedLength);
    if (byLengths.isFailed() || !before || !after || !isFieldText(*before) ||
        !isFieldText(*after) || Text::canonicallyEqual(*before, *after)) {
        return Landing::of(std::move(byLengths));
    }
    // Compares the whole values around the part that changed. The whole after value serves as the
    // impostor reading.
    switch (LandedWords::atTheChange(*before, *after, text, impostor)) {
        case LandedWords::Seen::impostor:
            return impostorPasted(bundleID, *impostor, *after);
        case LandedWords::Seen::text:
            qCInfo(Log::injector()).noquote()
                << QStringLiteral("inject succeeded (replacement): its words seen bundle=%1")
                       .arg(bundleOrPlaceholder(bundleID));
            return {Landing::Verdict::landed, InjectionOutcome::succeeded()};
        case LandedWords::Seen::partOfText:
        // Unlike verifyWords, part of the text or other words here end undetectable at once, not
        // "not seen yet".
        case LandedWords::Seen::other:
            break;
    }
    qCInfo(Log::injector()).noquote()
        << QStringLiteral(
               "inject undetectable: the replaced part of the field is not the text bundle=%1")
               .arg(bundleOrPlaceholder(bundleID));
    return {Landing::Verdict::undetectable, InjectionOutcome::undetectable(bundleID)};
}

Landing confirmImpostor(Landing landing, std::optional<QString>& last) {
    // Any other verdict, or an impostor sure enough to carry no reading, passes unchanged and
    // clears the stored reading. So a read in between restarts the confirmation.
    if (landing.verdict != Landing::Verdict::impostor || !landing.impostorReading) {
        last.reset();
        return landing;
    }
    // The same reading twice in a row: the impostor verdict stands. The outcome built by
    // impostorPasted is failed, so error() holds its detail.
    if (last == landing.impostorReading) {
        qCCritical(Log::injector()).noquote()
            << QStringLiteral(
                   "inject failed: two reads alike show the clipboard's short earlier "
                   "content, not the text (%1)")
                   .arg(landing.outcome.error().debugDetail);
        return landing;
    }
    // First sighting: it is stored and reported as not seen yet, so the caller reads once more.
    last = landing.impostorReading;
    qCInfo(Log::injector()) << "inject: reading the field again before taking a short earlier "
                               "clipboard for what was pasted";
    return notSeenYet(QStringLiteral("the clipboard's short earlier content seen once (%1)")
                          .arg(landing.outcome.error().debugDetail));
}

int extraReadsForTyping(const QString& text, InjectionStrategyKind strategy) {
    // 200 ms a read, 5 ms a character: a short text gets none.
    constexpr qsizetype kCharactersPerRead = 40;
    constexpr qsizetype kMostExtraReads = 150;
    // Only typing gets extra reads; a paste or any other strategy gets none.
    if (strategy != InjectionStrategyKind::keystroke) {
        return 0;
    }
    // Code points divided by 40, at most 150 reads. 40 characters at 5 ms make one 200 ms read,
    // and 150 reads make 30 s. Example: 364 code points → 9 extra reads; 39 → 0.
    return static_cast<int>(std::min(text.toUcs4().size() / kCharactersPerRead, kMostExtraReads));
}

const QStringList& pasteTrustedBundleIDs() {
    // Built once, on the first call: the macOS Terminal plus the ids TerminalEmulators lists. The
    // initialization of a function-local static is thread-safe in C++11 and later.
    static const QStringList ids = [] {
        QStringList list{QStringLiteral("com.apple.Terminal")};
        list += TerminalEmulators::ids();
        return list;
    }();
    return ids;
}

bool isFieldText(const QString& value) {
    return !AXValueReading::isEmbeddedObjectsOnly(value);
}

QString bundleOrPlaceholder(const std::optional<QString>& bundleID) {
    return bundleID.value_or(QStringLiteral("?"));
}

InjectionOutcome verifyLanding(const QString& text, const std::optional<QString>& before,
                               const std::optional<QString>& after,
                               const std::optional<QString>& bundleID,
                               InjectionStrategyKind strategy,
                               std::optional<std::int64_t> replacedLength) {
    // Checks in order: an absent value, then a container value. Only then do the lengths decide:
    // through the replacement check when a replaced length is given, or by grapheme-cluster
    // growth. The text itself is used only for the replacement check.
    if (!before || !after) {
        return unreadable(bundleID);
    }
    if (!isFieldText(*before) || !isFieldText(*after)) {
        return notTheField(bundleID);
    }
    if (replacedLength) {
        return verifyReplacement(text, *replacedLength, *before, *after, bundleID);
    }
    return grewOrNot(Graphemes::count(*before), Graphemes::count(*after), bundleID, strategy);
}

InjectionOutcome verifyGrowth(const QString& text,
                              const std::optional<AXValueReading::TextLength>& before,
                              const std::optional<AXValueReading::TextLength>& after,
                              const std::optional<QString>& bundleID,
                              InjectionStrategyKind strategy) {
    // Checks in order: unread, container, two known objects, selection. The checks before the
    // selection come first so that replacedOrNot only sees readings of one field.
    if (!before || !after) {
        return unreadable(bundleID);
    }
    if (before->embeddedOnly || after->embeddedOnly) {
        return notTheField(bundleID);
    }
    const QString bundle = bundleOrPlaceholder(bundleID);
    if (!before->object.isEmpty() && !after->object.isEmpty() && before->object != after->object) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral(
                   "inject undetectable: read %1 before and %2 after — not one field bundle=%3")
                   .arg(before->object, after->object, bundle);
        return InjectionOutcome::undetectable(bundleID);
    }
    if (before->selectionLength() > 0) {
        return replacedOrNot(text, *before, *after, bundleID);
    }
    const std::int64_t b = before->characters;
    const std::int64_t a = after->characters;
    const bool caretKept = before->caret < 0 || after->caret < 0 || before->caret == after->caret;
    // Growth, a trusted paste, or an untouched field with the caret kept go to grewOrNot. There
    // growth and trusted pastes succeed, and the untouched field fails as "not seen yet".
    if (a > b || trustedPaste(bundleID, strategy) || (a == b && caretKept)) {
        return grewOrNot(b, a, bundleID, strategy);
    }
    // What is left is a shorter field, or the same length with the caret moved: undetectable.
    qCInfo(Log::injector()).noquote()
        << QStringLiteral(
               "inject undetectable: the field changed without growing length=%1→%2 "
               "caret=%3→%4 bundle=%5")
               .arg(b)
               .arg(a)
               .arg(before->caret)
               .arg(after->caret)
               .arg(bundle);
    return InjectionOutcome::undetectable(bundleID);
}

InjectionOutcome verifyReplacement(const QString& text, std::int64_t replacedLength,
                                   const QString& before, const QString& after,
                                   const std::optional<QString>& bundleID) {
    const QString bundle = bundleOrPlaceholder(bundleID);
    const std::int64_t b = Graphemes::count(before);
    const std::int64_t a = Graphemes::count(after);
    const std::int64_t t = Graphemes::count(text);
    // Counted in grapheme clusters. Example: b=30, 4 replaced, a 6-cluster text → expected 32.
    const std::int64_t expected = b - replacedLength + t;
    // A length that stays the same is read two ways. If the replacement is length-neutral
    // (replaced equals the text's count), a changed value succeeds and an identical one is
    // undetectable. Otherwise the value did not move toward the expected length, which fails as
    // "not seen yet".
    if (a == b) {
        if (expected == b) {
            if (Text::canonicallyEqual(after, before)) {
                qCInfo(Log::injector()).noquote()
                    << QStringLiteral(
                           "inject undetectable: length-neutral replacement, value unchanged "
                           "(len=%1) bundle=%2")
                           .arg(b)
                           .arg(bundle);
                return InjectionOutcome::undetectable(bundleID);
            }
            qCInfo(Log::injector()).noquote()
                << QStringLiteral(
                       "inject succeeded (replacement, length-neutral content change) len=%1 "
                       "bundle=%2")
                       .arg(b)
                       .arg(bundle);
            return InjectionOutcome::succeeded();
        }
        qCCritical(Log::injector()).noquote()
            << QStringLiteral("inject failed: replacement left value unchanged %1")
                   .arg(
                       QStringLiteral("len=%1 want=%2 bundle=%3").arg(b).arg(expected).arg(bundle));
        return InjectionOutcome::failed(
            {ZemError::Code::injectionFailed, notInsertedMessage(),
             QStringLiteral(
                 "replacement: kAXValueAttribute unchanged (before=%1, expected=%2, bundle=%3)")
                 .arg(b)
                 .arg(expected)
                 .arg(bundle)});
    }
    // A different length succeeds only at exactly the expected one; any other is undetectable.
    if (a == expected) {
        qCInfo(Log::injector()).noquote()
            << QStringLiteral("inject succeeded (replacement) length=%1→%2 bundle=%3")
                   .arg(b)
                   .arg(a)
                   .arg(bundle);
        return InjectionOutcome::succeeded();
    }
    qCInfo(Log::injector()).noquote()
        << QStringLiteral("inject undetectable: replacement changed value to unexpected length %1")
               .arg(QStringLiteral("%1→%2 expected=%3 bundle=%4")
                        .arg(b)
                        .arg(a)
                        .arg(expected)
                        .arg(bundle));
    return InjectionOutcome::undetectable(bundleID);
}

}  // namespace halvoro
