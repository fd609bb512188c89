#pragma once

namespace halvoro {

// What a practice step receives as a session's final result.
enum class PracticeOutputKind {
    replaceOrDictation,  // text that would have been inserted
    answer,              // an assistant answer
};

}  // namespace halvoro
