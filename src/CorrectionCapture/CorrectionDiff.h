#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "Support/Result.h"

namespace halvoro {

// How a user's corrected text differs from what was typed: kept, inserted and deleted
// stretches, by word (space separated) and by CJK character. Stored as JSON with each
// captured correction.
struct CorrectionDiff {
    enum class Op { equal, insert, delete_ };

    struct Span {
        Op op;
        QString text;
        bool operator==(const Span&) const = default;
    };

    std::vector<Span> spans;
    QString algorithm;
    bool operator==(const CorrectionDiff&) const = default;

    static constexpr const char* algorithmIdentifier = "token-lcs-v1";

    static CorrectionDiff compute(QStringView original, QStringView corrected);

    // Compact JSON with sorted keys and an unescaped solidus. Fails only for text that
    // has no UTF-8 form (an unpaired surrogate).
    static Result<QString> jsonString(const CorrectionDiff& diff);
    static std::optional<CorrectionDiff> fromJson(const QByteArray& json);

    static std::vector<QString> tokenize(QStringView text);

    // Cells of the comparison table for these two texts; callers bound their work with it.
    static std::size_t tableSize(QStringView original, QStringView corrected);
};

QString toRaw(CorrectionDiff::Op op);
std::optional<CorrectionDiff::Op> parseCorrectionDiffOp(QStringView raw);

}  // namespace halvoro
