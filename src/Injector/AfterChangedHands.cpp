/*
 * Decides what to do with a dictation when the clipboard changed owner during its paste: leave it,
 * report it landed, or type it. If the focused application never fetched the text, the decision
 * comes from the change record alone. Otherwise the code waits until the field has been quiet,
 * then reads it repeatedly. Each read compares the span where the paste would have put its text
 * with the dictation and with the new owner's text. Other words, a field that keeps changing, or a
 * stop all end in leaving the text; every decision is logged to the injector category.
 */
#include "Injector/AfterChangedHands.h"

#include <algorithm>

#include "Injector/LandedWords.h"
#include "Support/Cancellation.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

using TextLength = AXValueReading::TextLength;
using Owner = ChangedHands::Owner;

// This gives the owner's description for log lines. Unreadable falls through to the final return.
QString describe(Owner owner) {
    switch (owner) {
        case Owner::focused:
            return QStringLiteral("the focused application");
        case Owner::nobody:
            return QStringLiteral("nobody");
        case Owner::ourText:
            return QStringLiteral("another client, with the pasted text");
        case Owner::otherText:
            return QStringLiteral("another client, with other text");
        case Owner::unreadable:
            break;
    }
    return QStringLiteral("another client, whose text could not be read");
}

// What one read of the field shows where the dictation would be.
enum class Shown { text, unchanged, ownersCopy, other };

Shown shown(const QString& text, const std::optional<QString>& ownerText, const TextLength& before,
            const std::optional<TextLength>& after, const SpanReader& readSpan) {
    // A failed read, a container of embedded objects, or a different object than before means the
    // field is not the one pasted into.
    if (!after || after->embeddedOnly ||
        (!before.object.isEmpty() && !after->object.isEmpty() && before.object != after->object)) {
        return Shown::other;
    }
    // A caret of −1 is unknown, so an unknown caret on either side does not count as moved.
    const bool caretKept = before.caret < 0 || after->caret < 0 || before.caret == after->caret;
    if (after->characters == before.characters && caretKept &&
        after->selectionStart == before.selectionStart &&
        after->selectionEnd == before.selectionEnd) {
        return Shown::unchanged;
    }
    // Where the paste put its text: from the replaced selection's start, or up to the caret.
    const std::int64_t wanted = LandedWords::spanLength(text, ownerText);
    const bool selection = before.selectionLength() > 0;
    const LandedWords::Anchor anchor =
        selection ? LandedWords::Anchor::start : LandedWords::Anchor::end;
    std::int64_t start = 0;
    std::int64_t end = 0;
    // A selection was replaced, so the text starts at its start. For example, a selection at 10
    // with 8 wanted in 40 characters reads 10…18.
    if (selection) {
        start = before.selectionStart;
        end = std::min(after->characters, start + wanted);
    } else {
        // Without a selection, the read runs back from the caret: caret 20 with 8 wanted reads
        // 12…20, clamped at 0. An unknown caret falls back to the text's end.
        end = after->caret >= 0 ? std::min(after->caret, after->characters) : after->characters;
        start = std::max<std::int64_t>(0, end - wanted);
    }
    const std::optional<AXValueReading::TextSpan> span =
        start <= end ? readSpan(start, end) : std::nullopt;
    if (!span) {
        return Shown::other;
    }
    if (LandedWords::compare(span->text, text, std::nullopt, anchor) == LandedWords::Seen::text) {
        return Shown::text;
    }
    // The new owner's text in place means the application pasted that instead. The caller treats
    // this like an unchanged field.
    if (ownerText && !ownerText->isEmpty() &&
        LandedWords::compare(span->text, *ownerText, std::nullopt, anchor) ==
            LandedWords::Seen::text) {
        return Shown::ownersCopy;
    }
    return Shown::other;
}

AfterChangedHands leave(const QString& why, const std::optional<QString>& bundleID) {
    qCInfo(Log::injector()).noquote()
        << QStringLiteral(
               "clipboard changed hands during the paste — %1; not typing the text "
               "bundle=%2")
               .arg(why, bundleOrPlaceholder(bundleID));
    return AfterChangedHands::leave;
}

}  // namespace

AfterChangedHands decideAfterChangedHands(const ChangedHands& change, const QString& text,
                                          const ChangedHandsField& field, std::uint64_t readDelayNs,
                                          std::stop_token stop) {
    const QString owner = describe(change.owner);
    const QString bundle = bundleOrPlaceholder(field.bundleID);
    if (!change.focusedLastFetch) {
        // Another client took the text before the owner changed, so it may already have been
        // inserted elsewhere.
        if (change.fetchedBefore) {
            return leave(QStringLiteral("another client fetched the pasted text before the change "
                                        "(the new owner: %1)")
                             .arg(owner),
                         field.bundleID);
        }
        // A later paste could still bring the owner's content, or content that cannot be checked.
        if (change.owner == Owner::ourText || change.owner == Owner::unreadable) {
            return leave(QStringLiteral("the application may still paste the new owner's "
                                        "content (%1)")
                             .arg(owner),
                         field.bundleID);
        }
        qCInfo(Log::injector()).noquote()
            << QStringLiteral(
                   "clipboard changed hands before the application fetched the pasted "
                   "text (the new owner: %1) — no paste can bring it now, typing it "
                   "bundle=%2")
                   .arg(owner, bundle);
        return AfterChangedHands::type;
    }
    if (change.owner == Owner::unreadable) {
        return leave(QStringLiteral("the new owner's text could not be read"), field.bundleID);
    }
    // Without a reading from before the paste, nothing can be compared.
    if (!field.before) {
        return leave(QStringLiteral("the application fetched the pasted text and its field "
                                    "cannot be read"),
                     field.bundleID);
    }
    // The application may still be pasting what its later read brought: its field is looked
    // at only once it has been quiet for a while.
    const auto quietFrom =
        std::max(change.changedAt, *change.focusedLastFetch) + kChangedHandsQuiet;
    const auto now = ChangedHands::Clock::now();
    // The code sleeps only for the quiet time still left. A false result means a stop was
    // requested.
    if (quietFrom > now && !cancellableSleep(stop, quietFrom - now)) {
        return leave(QStringLiteral("stopped while waiting"), field.bundleID);
    }
    std::optional<TextLength> last;
    Shown lastShown = Shown::unchanged;
    // This takes kChangedHandsQuietReads + 1 reads, sleeping only before the middle ones.
    for (int read = 0; read <= kChangedHandsQuietReads; ++read) {
        if (read > 0 && read < kChangedHandsQuietReads && !cancellableSleep(stop, readDelayNs)) {
            return leave(QStringLiteral("stopped while reading the field"), field.bundleID);
        }
        // The last read is the one just before the first key: no wait before it.
        const std::optional<TextLength> after = field.readLength();
        lastShown = shown(text, change.ownerText, *field.before, after, field.readSpan);
        switch (lastShown) {
            case Shown::text:
                qCInfo(Log::injector()).noquote()
                    << QStringLiteral(
                           "clipboard changed hands during the paste, and the field "
                           "shows the text bundle=%1")
                           .arg(bundle);
                return AfterChangedHands::landed;
            case Shown::other:
                return leave(QStringLiteral("the field shows other words, or cannot be read"),
                             field.bundleID);
            case Shown::unchanged:
            case Shown::ownersCopy:
                break;
        }
        // Each read must match the one before, or the application is still editing.
        if (last && *after != *last) {
            return leave(QStringLiteral("the field is still changing"), field.bundleID);
        }
        last = after;
    }
    // A stop can arrive during the final reads, which have no cancellable sleep.
    if (stop.stop_requested()) {
        return leave(QStringLiteral("stopped"), field.bundleID);
    }
    qCInfo(Log::injector()).noquote()
        << QStringLiteral(
               "clipboard changed hands after the application fetched the pasted text "
               "(the new owner: %1), and its field shows %2 — typing it bundle=%3")
               .arg(owner,
                    lastShown == Shown::unchanged ? QStringLiteral("no change")
                                                  : QStringLiteral("the new owner's text"),
                    bundle);
    return AfterChangedHands::type;
}

}  // namespace halvoro
