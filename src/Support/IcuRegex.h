#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace halvoro {

// A compiled regular expression in ICU syntax. Immutable once compiled and safe to
// share between threads: every call makes its own matcher.
class IcuRegex {
  public:
    enum Option : unsigned { none = 0, caseInsensitive = 1u << 0 };

    struct Range {
        qsizetype start = -1;  // -1 when a group did not take part in the match
        qsizetype length = 0;
        bool operator==(const Range&) const = default;
    };
    struct Match {
        Range whole;
        std::vector<Range> groups;  // capture groups 1...n
    };

    static std::optional<IcuRegex> compile(const QString& pattern, unsigned options = none);

    IcuRegex(IcuRegex&&) noexcept;
    IcuRegex& operator=(IcuRegex&&) noexcept;
    ~IcuRegex();

    // Every non-overlapping match, left to right.
    std::vector<Match> matches(QStringView text) const;
    std::optional<Match> firstMatch(QStringView text) const;
    bool matchesWhole(QStringView text) const;
    qsizetype count(QStringView text) const;

  private:
    explicit IcuRegex(std::unique_ptr<icu::RegexPattern> pattern);
    std::unique_ptr<icu::RegexPattern> pattern_;
};

}  // namespace halvoro
