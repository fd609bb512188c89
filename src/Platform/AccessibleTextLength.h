#pragma once

#include <QString>
#include <cstdint>

namespace halvoro {

// What a landing check reads of a text field without transferring its text: its length and
// caret in characters (as the application counts them, so only comparable with another
// reading of the same object), its selection, and which object was read.
struct AccessibleTextLength {
    std::int64_t characters = 0;
    // -1 when the field reports none.
    std::int64_t caret = -1;
    // The text is nothing but embedded objects (a web document around the field that holds
    // the caret): a container, whose length never follows what is typed.
    bool embeddedOnly = false;
    // The first selection, start and end in characters; both -1 when there is none or it is
    // empty.
    std::int64_t selectionStart = -1;
    std::int64_t selectionEnd = -1;
    // The object read: its application's bus name and its path ("busName:path"); empty when
    // the reader cannot tell. Two readings are of one field only when these are equal.
    QString object;

    std::int64_t selectionLength() const {
        return selectionStart >= 0 && selectionEnd > selectionStart ? selectionEnd - selectionStart
                                                                    : 0;
    }
    bool operator==(const AccessibleTextLength&) const = default;
};

}  // namespace halvoro
