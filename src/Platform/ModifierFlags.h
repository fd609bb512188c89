#pragma once

#include <cstdint>

namespace halvoro::ModifierFlags {

// The 64-bit modifier-flags word a key monitor delivers. Low bits name one physical
// key each, so left and right keys of a pair are told apart; the high bits are set
// while either key of a pair is down.
inline constexpr std::uint64_t kLeftControl = 0x01;
inline constexpr std::uint64_t kLeftShift = 0x02;
inline constexpr std::uint64_t kRightShift = 0x04;
inline constexpr std::uint64_t kLeftCommand = 0x08;
inline constexpr std::uint64_t kRightCommand = 0x10;
inline constexpr std::uint64_t kLeftOption = 0x20;
inline constexpr std::uint64_t kRightOption = 0x40;
inline constexpr std::uint64_t kRightControl = 0x2000;

inline constexpr std::uint64_t kShift = 0x20000;
inline constexpr std::uint64_t kControl = 0x40000;
inline constexpr std::uint64_t kOption = 0x80000;
inline constexpr std::uint64_t kCommand = 0x100000;
inline constexpr std::uint64_t kSecondaryFunction = 0x800000;  // the Fn/Globe key

}  // namespace halvoro::ModifierFlags
