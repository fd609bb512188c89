#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace halvoro::LandedWords {

// The form in which a dictated text and a field's text are compared, undoing what
// applications do to typed text: NFC; every line break (CR LF, CR, U+0085, U+2028, U+2029)
// as LF; no-break spaces (U+00A0, U+2007, U+202F) as spaces; typographic quotes (U+2018,
// U+2019, U+201B; U+201C, U+201D, U+201F) as straight ones, as word processors correct them;
// variation selectors (U+FE0E, U+FE0F, which an editor adds after an emoji) and U+FEFF
// dropped.
QString comparable(QStringView text);

// What a span of the field read where the dictation should be shows.
enum class Seen {
    // The dictated text; the field may have trimmed its leading spaces and capitalised its
    // first letter.
    text,
    partOfText,  // a beginning of it, or of the impostor: a field still filling
    impostor,    // the text that may take ours' place (the paste's displaced clipboard)
    other,
};

// Where the span was read: ending at the caret (the dictation's end), or starting at a
// replaced range (its beginning). The span may hold more of the field than the dictation.
enum class Anchor { end, start };

// Only the impostor's last (or first) characters are compared: enough to tell it apart,
// without reading a large clipboard's worth of the field.
inline constexpr qsizetype kImpostorCompared = 2048;

Seen compare(QStringView span, QStringView text, const std::optional<QString>& impostor,
             Anchor anchor);

// The span to read to see the text or the impostor whatever the application's unit (code
// points or UTF-16 units) and the allowances above: twice the longer of the two in UTF-16.
std::int64_t spanLength(QStringView text, const std::optional<QString>& impostor);

// For a whole text read before and after a replacement: the dictated text, the impostor or
// other text at the part of the field that changed.
Seen atTheChange(QStringView before, QStringView after, QStringView text,
                 const std::optional<QString>& impostor);

}  // namespace halvoro::LandedWords
