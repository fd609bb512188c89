/*
 * Turns each named server event of one assistant response into a step for the run. Meta and
 * heartbeat events are passed on, and tokens are appended to the capped answer and then passed on.
 * Done and error end the run, and unknown names are skipped. A malformed token or error payload
 * ends the run with a decode error, while a bad meta only degrades to an answer.
 */
#include "Assist/AssistStreamReducer.h"

#include <QCoreApplication>

#include "Assist/URLSessionAssistClient.h"
#include "LLM/BackendStreamFailures.h"
#include "LLM/SSEEvent.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

using BackendStreamFailures::decodeStrings;

AssistStreamReducer::Step emitStep(const AssistEvent& event) {
    return {AssistStreamReducer::Emit{event}};
}

AssistStreamReducer::Step finishStep(const AssistEvent& event) {
    return {AssistStreamReducer::Finish{event}};
}

// Logs the end with the kept text's length, and gives its event.
AssistEvent doneEvent(const CappedAnswer& answer, const QString& version) {
    qCInfo(Log::assist(), "assist done version=%s length=%lld", qUtf8Printable(version),
           static_cast<long long>(answer.characters()));
    return {AssistEvent::Done{answer.text(), answer.isCut()}};
}

}  // namespace

ZemError AssistStreamReducer::badPayloadError(const QString& data) {
    // Payloads may hold the user's text: the log keeps it private.
    qCCritical(Log::assist(), "Bad assist SSE payload: %s", "<private>");
    return ZemError{
        ZemError::Code::cleanupFailed,
        QCoreApplication::translate(
            "AssistClient", "The assistant produced an unreadable response. Please try again."),
        QStringLiteral("assist: SSE JSON decode failed (%1 bytes)").arg(data.toUtf8().size())};
}

AssistStreamReducer::Step AssistStreamReducer::reduce(const QString& name, const QString& data) {
    if (name == u"meta") {
        // A missing or unknown disposition does not end the run; it is treated as answer, which
        // keeps a selection run out of the user's document.
        const auto payload = decodeStrings(data, {"disposition"});
        auto disposition = payload ? parseAssistDisposition(payload->front()) : std::nullopt;
        if (!disposition) {
            qCCritical(Log::assist(), "assist meta unparseable, degrading to answer: %s",
                       "<private>");
            disposition = AssistDisposition::answer;
        }
        return emitStep({AssistEvent::Meta{*disposition}});
    }
    if (name == u"token") {
        const auto payload = decodeStrings(data, {"text"});
        if (!payload) {
            return finishStep({AssistEvent::Error{badPayloadError(data)}});
        }
        // The answer keeps the text, and what append returns is what the consumer receives of this
        // piece.
        QString passed = answer.append(payload->front());
        if (!answer.isCut()) {
            return emitStep({AssistEvent::Token{std::move(passed)}});
        }
        qCCritical(Log::assist(),
                   "assist answer cut at %lld UTF-16 units: %lld received; stream cancelled",
                   static_cast<long long>(AnswerCap::kUTF16Units),
                   static_cast<long long>(answer.receivedUnits()));
        // Crossing the cap passes the returned piece on and then a Done flagged as cut; the run
        // stops reading, so no server done supplies a version and "?" is logged.
        return {CutOff{{AssistEvent::Token{std::move(passed)}},
                       doneEvent(answer, QStringLiteral("?"))}};
    }
    if (name == u"done") {
        const auto payload = decodeStrings(data, {"version"});
        // A done event without a readable version still finishes normally; only the log line loses
        // the version.
        return finishStep(doneEvent(answer, payload ? payload->front() : QStringLiteral("?")));
    }
    if (name == SSEEvent::commentName) {
        return emitStep({AssistEvent::Heartbeat{}});
    }
    if (name == u"error") {
        // Code and message must both be strings; otherwise the server's error itself becomes a
        // decode failure.
        const auto payload = decodeStrings(data, {"code", "message"});
        if (!payload) {
            return finishStep({AssistEvent::Error{badPayloadError(data)}});
        }
        qCCritical(Log::assist(), "assist server error code=%s message=%s",
                   qUtf8Printable(payload->at(0)), qUtf8Printable(payload->at(1)));
        return finishStep({AssistEvent::Error{
            URLSessionAssistClient::serverError(payload->at(0), payload->at(1))}});
    }
    // An unknown name is logged and skipped without ending the run.
    qCCritical(Log::assist(), "Unknown assist SSE event: %s", qUtf8Printable(name));
    return {Ignore{}};
}

}  // namespace halvoro
