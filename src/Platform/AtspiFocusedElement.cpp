/*
 * Reads and edits the focused accessible field through an AtspiConnection, for a task run on the
 * lane thread. Each read first checks, through hasText, that a field was found and implements the
 * Text interface. Text arrives through textBetween, which cleans it with normalised, and selection
 * through firstSelection, which reads only the first selection. Edits go through EditableText and
 * return 0 on success, -1 when the field or toolkit refuses, a bus status when a call fails, or
 * kNoReply when the application never answered.
 */
#include "Platform/AtspiFocusedElement.h"

#include <QDBusError>
#include <algorithm>
#include <limits>

#include "Platform/AtspiProtocol.h"

namespace halvoro {

using namespace atspi;

namespace {

// Firefox puts U+FEFF after every character outside the Basic Plane in its accessible text;
// it is not the user's.
QString normalised(const QString& text) {
    // Only a marker right after a low surrogate, the end of a character outside the Basic Plane,
    // is dropped: "a", U+1F600, U+FEFF, "b" becomes "a", U+1F600, "b". A marker at the start or
    // after a plain character stays. Text with no marker is returned as it came.
    if (!text.contains(QChar(0xFEFF))) {
        return text;
    }
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i] == QChar(0xFEFF) && i > 0 && text[i - 1].isLowSurrogate())) {
            clean.append(text[i]);
        }
    }
    return clean;
}

// Separates a call that got no answer in time from one that failed, so edits can return kNoReply
// instead of the bus status.
bool unanswered(const AtspiConnection::Answer& answer) {
    return answer.status == QDBusError::NoReply;
}

}  // namespace

std::optional<QString> AtspiFocusedElement::text() const {
    if (!hasText()) {
        return std::nullopt;
    }
    // An end of -1 asks for everything from offset 0 to the end of the text.
    return textBetween(0, -1);
}

std::optional<AccessibleTextLength> AtspiFocusedElement::length() const {
    if (!hasText()) {
        return std::nullopt;
    }
    const auto count = connection_.intProperty(*ref_, kText, QStringLiteral("CharacterCount"));
    if (!count || *count < 0) {
        return std::nullopt;
    }
    AccessibleTextLength length{*count};
    length.object = objectName();
    // When the connection judges the count to be embedded objects only, the length is flagged and
    // returned with caret and selection left unread.
    if (connection_.embeddedObjectsOnly(*ref_, *count)) {
        length.embeddedOnly = true;
        return length;
    }
    length.caret =
        connection_.intProperty(*ref_, kText, QStringLiteral("CaretOffset")).value_or(-1);
    if (const auto range = firstSelection(); range && range->ok) {
        // Bounds may come reversed, so a selection from 7 back to 3 is reported as 3 to 7. An
        // empty selection or one with a negative start is left out.
        const auto [start, end] = std::minmax(range->start, range->end);
        if (start >= 0 && end > start) {
            length.selectionStart = start;
            length.selectionEnd = end;
        }
    }
    return length;
}

std::optional<AccessibleTextSpan> AtspiFocusedElement::span(std::int64_t start,
                                                            std::int64_t end) const {
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    // Offsets go out as 32-bit integers, so an end above their maximum is refused rather than cut.
    // Because start is at least 0 and end at least start, both casts keep their values.
    if (!hasText() || start < 0 || end < start || end > kLimit) {
        return std::nullopt;
    }
    auto text = textBetween(static_cast<std::int32_t>(start), static_cast<std::int32_t>(end));
    if (!text) {
        return std::nullopt;
    }
    return AccessibleTextSpan{std::move(*text), objectName()};
}

std::optional<QString> AtspiFocusedElement::selectedText() const {
    const auto range = firstSelection();
    if (!range || !range->ok || range->end <= range->start) {
        return std::nullopt;
    }
    auto selected = textBetween(range->start, range->end);
    if (!selected || selected->isEmpty()) {
        return std::nullopt;
    }
    return selected;
}

int AtspiFocusedElement::replaceSelection(const QString& inserted) {
    if (!hasText() || !connection_.implements(*ref_, kEditableText)) {
        return -1;
    }
    const AtspiConnection::Answer caret =
        connection_.property(*ref_, kText, QStringLiteral("CaretOffset"));
    // The caret is read before anything changes, so a field whose caret cannot be read is left as
    // it was.
    const auto caretOffset = caret.ok() ? caret.reply.int32() : std::nullopt;
    if (!caretOffset) {
        return caret.status != 0 ? caret.status : -1;
    }
    std::int32_t position = *caretOffset;
    const auto range = firstSelection();
    if (!range || !range->ok) {
        return range ? range->status : -1;
    }
    // A selection is deleted first and the text goes where it began. Without one, the text goes in
    // at the caret.
    if (range->end > range->start) {
        const AtspiConnection::Answer deleted =
            connection_.ask(*ref_, kEditableText, QStringLiteral("DeleteText"),
                            [&](BusMessage& m) { m.add(range->start).add(range->end); });
        if (!deleted.ok()) {
            return unanswered(deleted) ? kNoReply : deleted.status;
        }
        position = range->start;
    }
    const std::int32_t length = insertLength(inserted);
    const AtspiConnection::Answer done =
        connection_.ask(*ref_, kEditableText, QStringLiteral("InsertText"), [&](BusMessage& m) {
            // A caret of -1 is clamped to 0, so the text then goes at the start.
            m.add(std::max<std::int32_t>(position, 0)).add(inserted).add(length);
        });
    if (!done.ok()) {
        return unanswered(done) ? kNoReply : done.status;
    }
    // A reply that is not a boolean counts as a refusal.
    return done.reply.boolean().value_or(false) ? 0 : -1;
}

int AtspiFocusedElement::setText(const QString& contents) {
    // This needs only a found field with EditableText: the whole text is replaced, so caret and
    // selection are never read.
    if (!present() || !connection_.implements(*ref_, kEditableText)) {
        return -1;
    }
    const AtspiConnection::Answer done =
        connection_.ask(*ref_, kEditableText, QStringLiteral("SetTextContents"),
                        [&](BusMessage& m) { m.add(contents); });
    if (!done.ok()) {
        return unanswered(done) ? kNoReply : done.status;
    }
    return done.reply.boolean().value_or(false) ? 0 : -1;
}

bool AtspiFocusedElement::hasText() const {
    return present() && connection_.implements(*ref_, kText);
}

QString AtspiFocusedElement::objectName() const {
    return ref_->service + QLatin1Char(':') + ref_->path;
}

// A reply that is not a text is unreadable, never an empty text; one longer than the range
// is cut to it.
std::optional<QString> AtspiFocusedElement::textBetween(std::int32_t start,
                                                        std::int32_t end) const {
    const auto text = connection_.text(*ref_, start, end);
    return text ? std::optional<QString>(normalised(*text)) : std::nullopt;
}

// The first selection, an empty range when there is none; none without a text.
std::optional<AtspiFocusedElement::Range> AtspiFocusedElement::firstSelection() const {
    if (!hasText()) {
        return std::nullopt;
    }
    const AtspiConnection::Answer count =
        connection_.ask(*ref_, kText, QStringLiteral("GetNSelections"));
    const auto selections = count.ok() ? count.reply.int32() : std::nullopt;
    if (!selections) {
        // The call's status is kept for replaceSelection to return. A failure with status 0
        // becomes -1, so it never reads as success.
        return Range{false, count.status != 0 ? count.status : -1};
    }
    if (*selections <= 0) {
        return Range{true};
    }
    const AtspiConnection::Answer range =
        connection_.ask(*ref_, kText, QStringLiteral("GetSelection"),
                        [](BusMessage& m) { m.add(std::int32_t{0}); });
    const auto bounds = range.ok() ? range.reply.int32Pair() : std::nullopt;
    if (!bounds) {
        return Range{false, range.status != 0 ? range.status : -1};
    }
    return Range{true, 0, bounds->first, bounds->second};
}

// The length in bytes of UTF-8, the unit the protocol documents and GTK reads; Qt's bridge
// reads it in UTF-16 units and cuts or pads the text to that count.
std::int32_t AtspiFocusedElement::insertLength(const QString& text) const {
    const AtspiConnection::Answer toolkit = connection_.property(
        {ref_->service, kRootPath}, kApplication, QStringLiteral("ToolkitName"));
    const auto name = toolkit.ok() ? toolkit.reply.string() : std::nullopt;
    // The toolkit name comes from the application's root object; an unreadable or other name
    // counts as UTF-8. For "é", Qt is told 1 and others 2; for an emoji outside the Basic Plane, 2
    // and 4.
    const bool qt = name && name->compare(QLatin1String("Qt"), Qt::CaseInsensitive) == 0;
    return static_cast<std::int32_t>(qt ? text.size() : text.toUtf8().size());
}

}  // namespace halvoro
