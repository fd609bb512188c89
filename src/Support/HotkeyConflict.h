#pragma once

#include <QString>
#include <optional>

#include "Support/ModifierHotkey.h"

namespace halvoro {

// Advice about a key that clashes with typing or with the system.
struct HotkeyConflict {
    enum class Severity {
        conflict,  // the key fights a system function
        caution,   // the key works but has a known drawback
    };

    Severity severity = Severity::caution;
    QString reason;  // one or two sentences for the user
    std::optional<ModifierHotkey> suggestedAlternative;

    bool operator==(const HotkeyConflict&) const = default;
};

QString toRaw(HotkeyConflict::Severity severity);
std::optional<HotkeyConflict::Severity> parseHotkeyConflictSeverity(QStringView raw);

}  // namespace halvoro
