/*
 * Wraps an ICU RegexPattern so Qt strings can be searched without copying them. alias makes an ICU
 * string that reads the QStringView's UTF-16 buffer in place, and each query builds its own
 * RegexMatcher over it. compile turns the options into ICU flags and returns none on any parse
 * error. Positions come back as UTF-16 offsets, which line up with QString indices.
 */
#include "Support/IcuRegex.h"

#include <unicode/regex.h>

namespace halvoro {

namespace {

// This constructor aliases the buffer read-only instead of copying it, and false says the buffer
// is not NUL-terminated. The view's data must therefore outlive the returned string and every
// matcher made over it.
icu::UnicodeString alias(QStringView text) {
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

// ICU reports -1 for a group that took no part in the match. That case, or any error, gives the
// default Range {-1, 0}. A group spanning 3 to 7 gives {3, 4}.
IcuRegex::Range rangeOf(const icu::RegexMatcher& m, int group) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t start = m.start(group, status);
    const int32_t end = m.end(group, status);
    if (U_FAILURE(status) || start < 0) {
        return {};
    }
    return {start, end - start};
}

}  // namespace

IcuRegex::IcuRegex(std::unique_ptr<icu::RegexPattern> pattern) : pattern_(std::move(pattern)) {}
IcuRegex::IcuRegex(IcuRegex&&) noexcept = default;
IcuRegex& IcuRegex::operator=(IcuRegex&&) noexcept = default;
IcuRegex::~IcuRegex() = default;

// Only caseInsensitive maps to an ICU flag; any other bits in options are ignored.
std::optional<IcuRegex> IcuRegex::compile(const QString& pattern, unsigned options) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    uint32_t flags = 0;
    if (options & caseInsensitive) {
        flags |= UREGEX_CASE_INSENSITIVE;
    }
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(alias(pattern), flags, parseError, status));
    if (U_FAILURE(status) || !compiled) {
        return std::nullopt;
    }
    return IcuRegex(std::move(compiled));
}

std::vector<IcuRegex::Match> IcuRegex::matches(QStringView text) const {
    std::vector<Match> result;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = alias(text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
    if (U_FAILURE(status)) {
        return result;
    }
    const int groups = matcher->groupCount();
    // find resumes after the previous match, so matches never overlap. An ICU error ends the loop
    // and keeps the matches found so far.
    while (matcher->find(status) && U_SUCCESS(status)) {
        Match match{rangeOf(*matcher, 0), {}};
        match.groups.reserve(static_cast<size_t>(groups));
        for (int g = 1; g <= groups; ++g) {
            match.groups.push_back(rangeOf(*matcher, g));
        }
        result.push_back(std::move(match));
    }
    return result;
}

std::optional<IcuRegex::Match> IcuRegex::firstMatch(QStringView text) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = alias(text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
    // A failed matcher, no match, or an error during find all give none.
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) {
        return std::nullopt;
    }
    Match match{rangeOf(*matcher, 0), {}};
    for (int g = 1; g <= matcher->groupCount(); ++g) {
        match.groups.push_back(rangeOf(*matcher, g));
    }
    return match;
}

bool IcuRegex::matchesWhole(QStringView text) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = alias(text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
    if (U_FAILURE(status)) {
        return false;
    }
    // Unlike find, matches() requires the pattern to cover the whole input. An error reads as no
    // match.
    const bool whole = matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

qsizetype IcuRegex::count(QStringView text) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = alias(text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
    qsizetype n = 0;
    // The first status check also catches a failed matcher creation. An error returns the count
    // reached so far.
    while (U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status)) {
        ++n;
    }
    return n;
}

}  // namespace halvoro
