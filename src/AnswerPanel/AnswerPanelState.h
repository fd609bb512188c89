#pragma once

#include <QString>

#include "Support/AnswerCap.h"
#include "Support/Graphemes.h"

namespace halvoro {

// What the answer panel shows: an answer being received (the text so far), a complete
// answer, a failure's message, or nothing.
//
// A streamed answer grows by one token at a time, possibly to megabytes: appending to a
// state the caller gives up (an rvalue) extends its text in place, and the character count
// of the description is kept up to date from the last character alone.
//
// An answer keeps at most kAnswerCap UTF-16 units, cut at a character boundary; what comes
// after is dropped and the state says it was cut.
class AnswerPanelState {
  public:
    enum class Case { streaming, displaying, error, hidden };

    static constexpr qsizetype kAnswerCap = AnswerCap::kUTF16Units;

    AnswerPanelState() = default;
    static AnswerPanelState streaming(QString text);
    static AnswerPanelState displaying(QString text);
    static AnswerPanelState error(QString message);
    static AnswerPanelState hidden() { return {}; }

    Case kind() const { return kind_; }
    // The answer text, or the error message; empty for hidden.
    const QString& payload() const { return payload_; }

    // Same case, equal payload and both cut or neither.
    bool operator==(const AnswerPanelState& other) const {
        return kind_ == other.kind_ && cut_ == other.cut_ && payload_ == other.payload_;
    }
    // Whether the answer went past kAnswerCap and its text is only what came before.
    bool isCut() const { return cut_; }

    // For the log: "streaming(12 chars)", "displaying(12 chars)", "error(<message>)",
    // "hidden". Counts are grapheme clusters.
    QString description() const;
    // The text of streaming and displaying; empty otherwise.
    QString answerText() const;
    bool isVisible() const { return kind_ != Case::hidden; }
    // streaming(text) -> streaming(text + token); any other state unchanged.
    AnswerPanelState appending(const QString& token) const&;
    AnswerPanelState appending(const QString& token) &&;
    // streaming(text) -> displaying(text); any other state unchanged.
    AnswerPanelState finished() const;

  private:
    AnswerPanelState(Case kind, QString payload);
    void append(const QString& token);

    Case kind_ = Case::hidden;
    QString payload_;
    bool cut_ = false;
    Graphemes::Tally clusters_;  // of the payload
};

}  // namespace halvoro
