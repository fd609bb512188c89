#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "Injector/AXValueReading.h"
#include "Injector/InjectionOutcome.h"
#include "Injector/InjectionStrategyKind.h"

namespace halvoro {

// Applications where a paste counts as landed even when the focused value did not grow
// (terminal emulators, whose accessible text does not reliably follow their input).
const QStringList& pasteTrustedBundleIDs();

// Whether a read value is a text field's own text. An element whose text is nothing but
// embedded objects (a browser's document around the focused text area) is a container:
// its text never follows what is typed into the field inside it.
bool isFieldText(const QString& value);

// Decides from the focused value before and after an attempt whether `text` landed.
// Lengths are in grapheme clusters. With a replaced length the replacement check runs.
// A value that is not a field's text is as unreadable as an absent one.
InjectionOutcome verifyLanding(const QString& text, const std::optional<QString>& before,
                               const std::optional<QString>& after,
                               const std::optional<QString>& bundleID,
                               InjectionStrategyKind strategy,
                               std::optional<std::int64_t> replacedLength);

// What one read-back of the field tells of an attempt that acted.
struct Landing {
    enum class Verdict {
        landed,
        // No sign of the text yet, or only part of it: the chain reads again.
        notSeenYet,
        // The field shows the text that took ours' place (the user's earlier clipboard): the
        // attempt failed, and no other strategy may follow it.
        impostor,
        undetectable,
    };
    Verdict verdict;
    // What the chain answers for it.
    InjectionOutcome outcome;
    // For an impostor that can match the field's own characters by chance (a blank or very
    // short earlier clipboard): what the read showed. The verdict stands only once the next
    // read shows the same (confirmImpostor); none for any other verdict.
    std::optional<QString> impostorReading = std::nullopt;

    // A verdict on lengths alone: `failed` there means "not seen yet".
    static Landing of(InjectionOutcome outcome);
};

// Reads the focused element's characters from `start` to `end` in its own unit.
using SpanReader =
    std::function<std::optional<AXValueReading::TextSpan>(std::int64_t start, std::int64_t end)>;

// Every landing checked by its own words. Lengths are the cheap first test (verifyGrowth
// below); once the field changed, the characters from the caret read before the insertion
// are read, where it was read, as many as cover the text in either unit: the text there has
// landed, whatever follows it (a later dictation typed close behind). Otherwise the
// characters just before the caret (for a dictation over a selection, from the replaced
// range's start) are read and compared as LandedWords does:
//  - the dictated text: landed;
//  - a beginning of it (or of the impostor): not seen yet;
//  - the impostor: the paste put the user's earlier clipboard in the field;
//  - anything else: not seen yet, since an application still taking the keys shows other
//    words for a while; the chain ends undetectable once they stay.
// Where the span cannot be read, a caret moved on by the text's length while the length is
// behind is not seen yet, and otherwise the lengths decide as verifyGrowth does; so do the
// paste-trusted terminals, containers of embedded objects and reads of two objects.
Landing verifyWords(const QString& text, const std::optional<QString>& impostor,
                    const std::optional<AXValueReading::TextLength>& before,
                    const std::optional<AXValueReading::TextLength>& after,
                    const SpanReader& readSpan, const std::optional<QString>& bundleID,
                    InjectionStrategyKind strategy);

// The verdict of one read of a series: an impostor that may match by chance stands only
// when the read before it showed the same (`last` carries that from read to read); until
// then it is not seen yet. Every other verdict passes unchanged.
Landing confirmImpostor(Landing landing, std::optional<QString>& last);

// Reads beyond the chain's usual ones that a typed text is given, both while its field shows
// no sign of it and while it keeps changing: an application can show typed keys late, the
// later the more keys (a browser's accessible text lagged 1.4 s behind 364 characters). With
// the app's 200 ms settle delay, 5 ms a character, 30 s more at most. None for a paste or
// any strategy but typing, which lands in one piece.
int extraReadsForTyping(const QString& text, InjectionStrategyKind strategy);

// verifyLanding for a replacement the caller names, whose whole text is read before and
// after: a replacement the lengths accept is landed only when the changed part of the field
// is the dictated text; the impostor there fails it, whatever the lengths.
Landing verifyReplacementWords(const QString& text, const std::optional<QString>& impostor,
                               const std::optional<QString>& before,
                               const std::optional<QString>& after,
                               const std::optional<QString>& bundleID,
                               InjectionStrategyKind strategy, std::int64_t replacedLength);

// The lengths-only check from AXValueReading::focusedLength(), for a text typed or pasted at
// the caret, and what verifyWords falls back on where the field's words cannot be read: no
// whole text is read, so a large document costs no more than a short field.
// Both readings come from the same read path, in the application's own unit.
//  - An unread length, a container of embedded objects, or readings of two different
//    objects: undetectable.
//  - With a selection before, the text replaces it: landed when the length is
//    before - selection + the text's length (in code points or UTF-16 units, whichever the
//    application counts) and the caret, where known, sits right after the text.
//  - Without one, any growth lands.
//  - `failed` means "no sign of the text yet": the field is as it was, or part-way through
//    the replacement. Any other change (shorter, the caret elsewhere, longer than the
//    replacement gives) is undetectable at once.
InjectionOutcome verifyGrowth(const QString& text,
                              const std::optional<AXValueReading::TextLength>& before,
                              const std::optional<AXValueReading::TextLength>& after,
                              const std::optional<QString>& bundleID,
                              InjectionStrategyKind strategy);

InjectionOutcome verifyReplacement(const QString& text, std::int64_t replacedLength,
                                   const QString& before, const QString& after,
                                   const std::optional<QString>& bundleID);

// A missing bundle id as log lines and debug details show it.
QString bundleOrPlaceholder(const std::optional<QString>& bundleID);

}  // namespace halvoro
