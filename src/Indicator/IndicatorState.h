#pragma once

#include <QString>

namespace halvoro {

// What the recording indicator shows.
struct IndicatorState {
    enum class Case { notice, error, hidden, recording, processing };

    Case kind = Case::hidden;
    QString message;  // the text of notice and error; empty otherwise

    static IndicatorState notice(QString text) { return {Case::notice, std::move(text)}; }
    static IndicatorState error(QString text) { return {Case::error, std::move(text)}; }
    static IndicatorState hidden() { return {}; }
    static IndicatorState recording() { return {Case::recording, {}}; }
    static IndicatorState processing() { return {Case::processing, {}}; }

    bool operator==(const IndicatorState&) const = default;

    // For the log: "notice(<text>)", "error(<text>)", "hidden", "recording", "processing".
    QString description() const;
};

}  // namespace halvoro
