#pragma once

namespace halvoro {

// Where a plain dictation goes: the assistant in polish mode, or the cleanup endpoint.
enum class DictationRoute { polish, cleanup };

inline DictationRoute dictationRoute(bool polishedPhrasing) {
    return polishedPhrasing ? DictationRoute::polish : DictationRoute::cleanup;
}

}  // namespace halvoro
