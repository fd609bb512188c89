/*
 * Turns an AssistRequestBody into one flat, compact JSON object and parses it back. An overloaded
 * toObject builds each mode's record, and toJson then adds the mode key. fromJson reads the mode
 * first to pick which record to fill, then lets a Reader fetch every member. The Reader only notes
 * whether a required member was missing or mistyped, so a single ok check after all reads decides
 * the result.
 */
#include "Assist/AssistRequestBody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace halvoro {

namespace {

// An absent value leaves the key out entirely rather than writing null, so optionalString later
// sees it as undefined.
void putOptional(QJsonObject& object, const char* key, const std::optional<QString>& value) {
    if (value) {
        object.insert(QLatin1StringView(key), *value);
    }
}

QJsonObject toObject(const AssistRequestBody::Translate& r) {
    return {{QStringLiteral("transcript"), r.transcript},
            {QStringLiteral("targetLanguage"), r.targetLanguage},
            {QStringLiteral("dictionary"), QJsonArray::fromStringList(r.dictionary)},
            {QStringLiteral("language"), r.language},
            {QStringLiteral("scriptPreference"), r.scriptPreference}};
}

// Polish always writes tone, unlike Selection; styleNotes is added only when present.
QJsonObject toObject(const AssistRequestBody::Polish& r) {
    QJsonObject object{{QStringLiteral("transcript"), r.transcript},
                       {QStringLiteral("tone"), r.tone},
                       {QStringLiteral("dictionary"), QJsonArray::fromStringList(r.dictionary)},
                       {QStringLiteral("language"), r.language},
                       {QStringLiteral("scriptPreference"), r.scriptPreference}};
    putOptional(object, "styleNotes", r.styleNotes);
    return object;
}

QJsonObject toObject(const AssistRequestBody::Selection& r) {
    QJsonObject object{{QStringLiteral("command"), r.command},
                       {QStringLiteral("selectedText"), r.selectedText},
                       {QStringLiteral("language"), r.language},
                       {QStringLiteral("scriptPreference"), r.scriptPreference}};
    putOptional(object, "tone", r.tone);
    putOptional(object, "styleNotes", r.styleNotes);
    return object;
}

QJsonObject toObject(const AssistRequestBody::Ask& r) {
    QJsonObject object{{QStringLiteral("question"), r.question},
                       {QStringLiteral("language"), r.language},
                       {QStringLiteral("scriptPreference"), r.scriptPreference}};
    putOptional(object, "selectedText", r.selectedText);
    return object;
}

// Reads members of one JSON object, remembering whether any required one was missing.
class Reader {
  public:
    explicit Reader(QJsonObject object) : object_(std::move(object)) {}

    // A missing or non-string member clears ok_ for good; whatever toString gives back is then
    // discarded by the caller's ok check.
    QString string(const char* key) {
        const QJsonValue value = object_.value(QLatin1StringView(key));
        ok_ = ok_ && value.isString();
        return value.toString();
    }
    // Absent gives nullopt and is accepted; present but not a string, a JSON null included, fails.
    std::optional<QString> optionalString(const char* key) {
        const QJsonValue value = object_.value(QLatin1StringView(key));
        if (value.isUndefined()) {
            return std::nullopt;
        }
        ok_ = ok_ && value.isString();
        return value.toString();
    }
    // Both the member and each element must be strings; one bad element fails the whole body,
    // although the loop keeps collecting.
    QStringList strings(const char* key) {
        const QJsonValue value = object_.value(QLatin1StringView(key));
        ok_ = ok_ && value.isArray();
        QStringList list;
        for (const QJsonValue& item : value.toArray()) {
            ok_ = ok_ && item.isString();
            list.append(item.toString());
        }
        return list;
    }
    bool ok() const { return ok_; }

  private:
    QJsonObject object_;
    bool ok_ = true;
};

}  // namespace

// The table must follow the variant's alternative order; for example, a Selection body has index 2
// and maps to AssistMode::selection.
AssistMode AssistRequestBody::mode() const {
    static constexpr AssistMode byIndex[] = {AssistMode::translate, AssistMode::polish,
                                             AssistMode::selection, AssistMode::ask};
    return byIndex[value.index()];
}

QByteArray AssistRequestBody::toJson() const {
    // QJsonObject keeps its keys sorted, so "mode" lands among the record's members.
    QJsonObject object = std::visit([](const auto& record) { return toObject(record); }, value);
    // Inserting last means the mode value would win over any record member of the same name.
    object.insert(modeKey, toRaw(mode()));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<AssistRequestBody> AssistRequestBody::fromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Malformed text, arrays and scalars all fail here.
    if (!document.isObject()) {
        return std::nullopt;
    }
    // An unparseable or missing mode fails before any member is read.
    const auto mode = parseAssistMode(document.object().value(modeKey).toString());
    if (!mode) {
        return std::nullopt;
    }
    Reader r(document.object());
    AssistRequestBody body;
    // Each case reads every member of its record even after one has failed; for example, a polish
    // body lacking tone still builds a Polish, but the check below returns nullopt.
    switch (*mode) {
        case AssistMode::translate:
            body.value = Translate{r.string("transcript"), r.string("targetLanguage"),
                                   r.strings("dictionary"), r.string("language"),
                                   r.string("scriptPreference")};
            break;
        case AssistMode::polish:
            body.value = Polish{r.string("transcript"),  r.string("tone"),
                                r.strings("dictionary"), r.optionalString("styleNotes"),
                                r.string("language"),    r.string("scriptPreference")};
            break;
        case AssistMode::selection:
            body.value = Selection{r.string("command"),      r.string("selectedText"),
                                   r.optionalString("tone"), r.optionalString("styleNotes"),
                                   r.string("language"),     r.string("scriptPreference")};
            break;
        case AssistMode::ask:
            body.value = Ask{r.string("question"), r.optionalString("selectedText"),
                             r.string("language"), r.string("scriptPreference")};
            break;
    }
    if (!r.ok()) {
        return std::nullopt;
    }
    return body;
}

}  // namespace halvoro
