#pragma once

#include <QStringView>
#include <cstdint>

namespace halvoro::WordCounter {

// Words in a dictated text: each Han character is one word, and every other
// whitespace-separated token counts when it holds a letter or digit of any script.
// Texts shorter than two UTF-16 units after trimming, and the "<EMPTY>" sentinel,
// count 0. Safe on any thread.
std::int64_t count(QStringView text);

}  // namespace halvoro::WordCounter
