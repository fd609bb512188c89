#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "Platform/AccessibleTextLength.h"

namespace halvoro {

// Read access to the front application's focused text field. Calls are synchronous, may
// come from any thread, and block at most for the implementation's timeout: another
// application that hangs yields none, never a hung caller.
class AXValueReading {
  public:
    virtual ~AXValueReading() = default;

    // The focused element's text value; an empty field reads as an empty string, an
    // element without a readable text value as none.
    virtual std::optional<QString> focusedValue() const = 0;
    // Identifier of the front application, none when there is none.
    virtual std::optional<QString> frontmostBundleID() const = 0;
    // The focused element's selected text; never an empty string.
    virtual std::optional<QString> selectedText() const = 0;

    // The focused element's text length in characters (as the application counts them,
    // so only comparable with another length from the same reader) and its caret, -1 when
    // unknown, its selection and the object read; none as for focusedValue(). For checks
    // that need no more than the length: a reader may answer it without transferring a
    // whole document. A text of nothing but embedded objects is flagged: it is a container
    // around the field, not the field. This default reads the value and counts its code
    // points.
    using TextLength = AccessibleTextLength;
    virtual std::optional<TextLength> focusedLength() const {
        const std::optional<QString> value = focusedValue();
        if (!value) {
            return std::nullopt;
        }
        return TextLength{static_cast<std::int64_t>(value->toUcs4().size()), -1,
                          isEmbeddedObjectsOnly(*value)};
    }

    // Part of the focused element's text, from `start` to `end` in characters as
    // focusedLength() counts them, and the object read (as in TextLength::object): the
    // landing check reads the characters before the caret to see its own words there. None
    // as for focusedValue(), or when the range is outside the text. This default cuts the
    // value by code points.
    struct TextSpan {
        QString text;
        QString object;
        bool operator==(const TextSpan&) const = default;
    };
    virtual std::optional<TextSpan> focusedText(std::int64_t start, std::int64_t end) const {
        const std::optional<QString> value = focusedValue();
        if (!value || start < 0 || end < start) {
            return std::nullopt;
        }
        const QList<uint> points = value->toUcs4();
        if (end > points.size()) {
            return std::nullopt;
        }
        return TextSpan{
            QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()) + start,
                              end - start),
            {}};
    }

    // Whether a text is made of embedded objects (U+FFFC) only; an empty one is not.
    static bool isEmbeddedObjectsOnly(QStringView text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                              [](QChar c) { return c.unicode() == u'\uFFFC'; });
    }
};

}  // namespace halvoro
