#pragma once

#include <QString>

namespace halvoro {

// A dictionary term proposed from a correction: what we typed and what the user wrote.
struct SuggestedTerm {
    QString phrase;
    QString canonical;
    bool operator==(const SuggestedTerm&) const = default;
};

}  // namespace halvoro
