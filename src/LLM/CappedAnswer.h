#pragma once

#include <QString>

#include "Support/AnswerCap.h"
#include "Support/Graphemes.h"
#include "Support/ZemError.h"

namespace halvoro {

// The text of one streamed backend answer, kept up to AnswerCap::kUTF16Units. The token that
// goes past the cap is kept to the last whole character within it (a character the token
// would extend past the cap is dropped whole, also when an earlier token began it); the
// answer is then cut and takes nothing more: its reader stops reading.
class CappedAnswer {
  public:
    // Adds one token and returns what to pass on of it: the token itself while the answer
    // fits; for the token that goes past the cap, its start up to a little beyond the cap,
    // so that a consumer that keeps to the cap on its own (the answer panel) cuts at the
    // same place and knows it cut; nothing once the answer is cut.
    QString append(const QString& token);

    bool isCut() const { return cut_; }
    const QString& text() const { return text_; }
    // The kept text's user-perceived characters.
    qsizetype characters() const { return characters_.count(); }
    // The UTF-16 units of every token appended, kept or not.
    qint64 receivedUnits() const { return received_; }

    // What an insert route shows when its text was cut: nothing of it is inserted.
    // `service` names the client in the detail ("cleanup", "assist").
    static ZemError tooLongToInsert(const char* service);

  private:
    QString text_;
    Graphemes::Tally characters_;
    qint64 received_ = 0;
    bool cut_ = false;
};

}  // namespace halvoro
