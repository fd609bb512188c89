#pragma once

#include <QString>
#include <optional>

namespace halvoro::test {

// Runs against another build of the accessibility library than the system's name its folder
// in HALVORO_ATSPI_LIBRARY_DIR (and put it on LD_LIBRARY_PATH); none for a run against the
// system's.
std::optional<QString> accessibilityLibraryUnderTest();

// Empty when process `pid` maps the accessibility library from `dir` or, unless `required`,
// maps none; otherwise what it mapped instead, for a failure message naming it `who`.
QString accessibilityLibraryMismatch(qint64 pid, const QString& who, const QString& dir,
                                     bool required);

}  // namespace halvoro::test
