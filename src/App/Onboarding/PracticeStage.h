#pragma once

#include <QMetaType>
#include <QString>

namespace halvoro {

// What a practice step's preview shows. Equal when the case and the text are equal.
struct PracticeStage {
    enum class Kind { result, answer, error, idle, recording, processing };

    Kind kind = Kind::idle;
    QString text;  // the result, the answer or the error sentence; empty otherwise

    static PracticeStage idle() { return {}; }
    static PracticeStage recording() { return {Kind::recording, {}}; }
    static PracticeStage processing() { return {Kind::processing, {}}; }
    static PracticeStage result(QString text) { return {Kind::result, std::move(text)}; }
    static PracticeStage answer(QString text) { return {Kind::answer, std::move(text)}; }
    static PracticeStage error(QString text) { return {Kind::error, std::move(text)}; }

    bool operator==(const PracticeStage&) const = default;
};

}  // namespace halvoro

Q_DECLARE_METATYPE(halvoro::PracticeStage)
