#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

namespace halvoro {

// A repeated correction: one (original, corrected) pair with how often it was recorded.
struct SuggestionCandidate {
    QString original;
    QString corrected;
    std::int64_t count = 0;

    bool operator==(const SuggestionCandidate&) const = default;
};

inline size_t qHash(const SuggestionCandidate& candidate, size_t seed = 0) {
    return qHashMulti(seed, candidate.original, candidate.corrected, candidate.count);
}

}  // namespace halvoro

template <>
struct std::hash<halvoro::SuggestionCandidate> {
    size_t operator()(const halvoro::SuggestionCandidate& candidate) const noexcept {
        return halvoro::qHash(candidate);
    }
};
