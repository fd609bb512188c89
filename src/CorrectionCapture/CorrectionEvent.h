#pragma once

#include <QString>

namespace halvoro {

// One edit the user made to text we typed: what we typed and what it became.
struct CorrectionEvent {
    QString original;
    QString correctedText;  // may be empty: the user deleted it all
    bool operator==(const CorrectionEvent&) const = default;
};

}  // namespace halvoro
