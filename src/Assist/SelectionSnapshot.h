#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace halvoro {

// The front application's selected text and bundle identifier, taken when the "Ask" key
// goes down. The text is capped at maxTextUTF16 units without splitting a character.
struct SelectionSnapshot {
    static constexpr std::int64_t maxTextUTF16 = 20000;

    std::optional<QString> text;
    std::optional<QString> bundleID;

    bool operator==(const SelectionSnapshot&) const = default;

    // An absent text stays absent, an empty one stays present and empty.
    static SelectionSnapshot make(const std::optional<QString>& text,
                                  const std::optional<QString>& bundleID);

    bool hasText() const { return text && !text->isEmpty(); }
};

}  // namespace halvoro
