#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace halvoro {

// What an "Ask" dictation turns into: a command on the selected text, a plain question,
// or nothing at all when nothing was said.
struct AssistSessionPlan {
    static constexpr std::int64_t maxCommandUTF16 = 2000;

    struct Selection {
        QString command;
        QString selectedText;
        bool operator==(const Selection&) const = default;
    };
    struct Ask {
        QString question;
        bool operator==(const Ask&) const = default;
    };
    struct EmptyCommand {
        bool operator==(const EmptyCommand&) const = default;
    };

    std::variant<Selection, Ask, EmptyCommand> value;

    bool operator==(const AssistSessionPlan&) const = default;

    // Only the emptiness test trims; the command is the capped untrimmed transcript.
    // `selection` is the snapshot's already capped text; blanks count as a selection.
    static AssistSessionPlan make(const QString& transcript,
                                  const std::optional<QString>& selection);
};

}  // namespace halvoro
