/*
 * Tests the JSON framing of the ASR protocol: encoding client frames, decoding server frames, and
 * rejecting bad server frames with a readable error. It also checks how a 401 is spotted in a
 * failed WebSocket handshake. Each table test runs every case in a loop and tags any failure with
 * its input.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ASR/ASRClientFrame.h"
#include "ASR/ASRServerFrame.h"
#include "ASR/WebSocketHandshake.h"

using namespace halvoro;

namespace {

// Returns an empty object when the text is not valid JSON or is not an object, so the checks on it
// fail instead of crashing.
QJsonObject parsed(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

}  // namespace

TEST(ASRClientFrame, StartCarriesBothArraysEvenWhenEmpty) {
    const QJsonObject start =
        parsed(ASRClientFrame{ASRClientFrame::Start{{"zh", "en"}, {}}}.jsonText());
    // The frame has exactly type, languageHints and dictionary. An empty dictionary is still sent
    // as an empty array, never left out.
    EXPECT_EQ(start.size(), 3);
    EXPECT_EQ(start.value("type").toString(), "start");
    EXPECT_EQ(start.value("languageHints").toArray(), QJsonArray({"zh", "en"}));
    ASSERT_TRUE(start.value("dictionary").isArray());
    EXPECT_TRUE(start.value("dictionary").toArray().isEmpty());

    const QString withTerms =
        ASRClientFrame{ASRClientFrame::Start{{}, {"Halvoro", "naïve \"quoted\""}}}.jsonText();
    // The frame stays compact JSON on one line, even with quotes and non-ASCII characters in the
    // terms.
    EXPECT_FALSE(withTerms.contains('\n'));
    EXPECT_EQ(parsed(withTerms).value("dictionary").toArray(),
              QJsonArray({"Halvoro", "naïve \"quoted\""}));
}

TEST(ASRClientFrame, VoicedAndEndHaveOnlyAType) {
    EXPECT_EQ(ASRClientFrame{ASRClientFrame::Voiced{}}.jsonText(), R"({"type":"voiced"})");
    EXPECT_EQ(ASRClientFrame{ASRClientFrame::End{}}.jsonText(), R"({"type":"end"})");
}

TEST(ASRServerFrame, DecodesEveryFrameKind) {
    using F = ASRServerFrame;
    // Extra fields such as confidence, or text on a done frame, are ignored. A null language and
    // an absent one both decode to nullopt.
    const std::pair<const char*, ASRServerFrame> cases[] = {
        {R"({"type":"partial","text":"hel"})", F{F::Partial{"hel", std::nullopt}}},
        {R"({"type":"partial","text":"hel","language":"en"})", F{F::Partial{"hel", "en"}}},
        {R"({"type":"final","text":"hello","language":null})", F{F::Final{"hello", std::nullopt}}},
        {R"({"type":"final","text":"","language":"zh","confidence":0.9})", F{F::Final{"", "zh"}}},
        {R"({"type":"done","text":"ignored"})", F{F::Done{}}},
        {R"({"type":"error","code":"upstream_timeout","message":"slow"})",
         F{F::Error{"upstream_timeout", "slow"}}},
    };
    for (const auto& [json, expected] : cases) {
        const auto frame = ASRServerFrame::decode(json);
        // The streamed message is only built on failure, so frame.error() is read only when decode
        // returned an error.
        ASSERT_TRUE(frame.has_value()) << json << ": " << frame.error().toStdString();
        EXPECT_EQ(*frame, expected) << json;
    }
}

TEST(ASRServerFrame, RejectsFramesItCannotUse) {
    // Type matching is exact, so a wrong case or a leading space gives an unknown type. Each
    // expected text is only a prefix, which leaves the decoder free to add detail after it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type":"Partial","text":"x"})", "Unknown ASR frame type: Partial"},
        {R"({"type":" done"})", "Unknown ASR frame type:  done"},
        {R"({"text":"no type"})", "missing key \"type\""},
        {R"({"type":7})", "key \"type\" is not a string"},
        {R"({"type":"error","code":"x"})", "missing key \"message\""},
        {R"({"type":"error","message":"m"})", "missing key \"code\""},
        {R"({"type":"final"})", "missing key \"text\""},
        {R"({"type":"partial","text":null})", "key \"text\" is not a string"},
        {R"({"type":"final","text":"x","language":5})", "key \"language\" is not a string"},
        {R"(["type","done"])", "frame is not a JSON object"},
        {R"({"type":"done")", "invalid JSON"},
        {"", "invalid JSON"},
    };
    for (const auto& [json, description] : cases) {
        const auto frame = ASRServerFrame::decode(json);
        ASSERT_FALSE(frame.has_value()) << json;
        EXPECT_TRUE(frame.error().startsWith(QString::fromUtf8(description)))
            << json << ": " << frame.error().toStdString();
    }
}

TEST(WebSocketHandshake, RecognisesOnlyARefusedHandshakeWith401) {
    using E = QAbstractSocket::SocketError;
    // Only ConnectionRefusedError with a 401 status or an authentication complaint counts as
    // unauthorized. A 500, a 4011, a stray 401 inside unrelated text, or the same 401 text under
    // another socket error do not.
    const struct {
        E error;
        const char* text;
        bool unauthorized;
    } cases[] = {
        {E::ConnectionRefusedError,
         "QWebSocketPrivate::processHandshake: Unhandled http status code: 401 (Unauthorized).",
         true},
        {E::ConnectionRefusedError,
         "QWebSocketPrivate::processHandshake: Unhandled http status code: 401 ().", true},
        {E::ConnectionRefusedError, "QWebSocket::processHandshake: Host requires authentication",
         true},
        {E::ConnectionRefusedError,
         "QWebSocketPrivate::processHandshake: Unsupported WWW-Authenticate challenges "
         "encountered.",
         true},
        {E::ConnectionRefusedError,
         "QWebSocketPrivate::processHandshake: Unhandled http status code: 500 (Internal Server "
         "Error).",
         false},
        {E::ConnectionRefusedError,
         "QWebSocketPrivate::processHandshake: Unhandled http status code: 4011 (Odd).", false},
        {E::ConnectionRefusedError, "Connection refused", false},
        {E::ConnectionRefusedError, "Accept-Key received from server a401b does not match", false},
        {E::RemoteHostClosedError,
         "QWebSocketPrivate::processHandshake: Unhandled http status code: 401 (Unauthorized).",
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebSocketHandshake::isUnauthorized(c.error, QString::fromUtf8(c.text)),
                  c.unauthorized)
            << c.text;
    }
}
