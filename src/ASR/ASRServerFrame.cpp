/*
 * Decodes one JSON text frame from the recognition service into the frame variant. It parses the
 * document, requires an object, and reads the string "type". Based on that value, it then reads
 * the fields of the matching alternative through two helpers that describe what went wrong. The
 * first failure ends decoding and its description is returned; no partial frame is built.
 */
#include "ASR/ASRServerFrame.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace halvoro {

namespace {

// Fails when the key is absent or holds anything but a string, such as a number or null; the
// message names the key.
std::expected<QString, QString> requiredString(const QJsonObject& object, const QString& key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd()) {
        return std::unexpected(QStringLiteral("missing key \"%1\"").arg(key));
    }
    if (!it->isString()) {
        return std::unexpected(QStringLiteral("key \"%1\" is not a string").arg(key));
    }
    return it->toString();
}

// Absent and null both mean "no value"; anything else must be a string.
std::expected<std::optional<QString>, QString> optionalString(const QJsonObject& object,
                                                              const QString& key) {
    const auto it = object.constFind(key);
    // A null value, as in {"type":"partial","text":"hi","language":null}, decodes like an absent
    // key: an empty optional rather than an error.
    if (it == object.constEnd() || it->isNull()) {
        return std::optional<QString>();
    }
    if (!it->isString()) {
        return std::unexpected(QStringLiteral("key \"%1\" is not a string").arg(key));
    }
    return std::optional<QString>(it->toString());
}

}  // namespace

std::expected<ASRServerFrame, QString> ASRServerFrame::decode(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Malformed JSON is reported with Qt's error text and the byte offset where parsing stopped.
    if (parseError.error != QJsonParseError::NoError) {
        return std::unexpected(QStringLiteral("invalid JSON: %1 at offset %2")
                                   .arg(parseError.errorString())
                                   .arg(parseError.offset));
    }
    if (!document.isObject()) {
        return std::unexpected(QStringLiteral("frame is not a JSON object"));
    }
    const QJsonObject object = document.object();
    const auto type = requiredString(object, QStringLiteral("type"));
    if (!type) {
        return std::unexpected(type.error());
    }

    // Partial and final frames share the same fields: text is required, language is optional, and
    // only the tag picks the alternative.
    if (*type == u"partial" || *type == u"final") {
        const auto text = requiredString(object, QStringLiteral("text"));
        if (!text) {
            return std::unexpected(text.error());
        }
        const auto language = optionalString(object, QStringLiteral("language"));
        if (!language) {
            return std::unexpected(language.error());
        }
        if (*type == u"partial") {
            return ASRServerFrame{Partial{*text, *language}};
        }
        return ASRServerFrame{Final{*text, *language}};
    }
    if (*type == u"done") {
        return ASRServerFrame{Done{}};
    }
    if (*type == u"error") {
        // Code is checked before message, so a frame that lacks both reports the missing code.
        const auto code = requiredString(object, QStringLiteral("code"));
        if (!code) {
            return std::unexpected(code.error());
        }
        const auto message = requiredString(object, QStringLiteral("message"));
        if (!message) {
            return std::unexpected(message.error());
        }
        return ASRServerFrame{Error{*code, *message}};
    }
    // Matching is exact and case-sensitive, so a type of "Done" fails here.
    return std::unexpected(QStringLiteral("Unknown ASR frame type: ") + *type);
}

}  // namespace halvoro
