#pragma once

#include <QString>

namespace halvoro {

// Part of a text field's text, and the object read, named as AccessibleTextLength::object.
struct AccessibleTextSpan {
    QString text;
    QString object;

    bool operator==(const AccessibleTextSpan&) const = default;
};

}  // namespace halvoro
