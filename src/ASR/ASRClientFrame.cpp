/*
 * Turns a client control frame into compact JSON text. A visitor builds one object per
 * alternative, each tagged with "type", and the document is then serialised without whitespace.
 */
#include "ASR/ASRClientFrame.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace halvoro {

namespace {

// One overload per alternative of the variant; `std::visit` will not compile if an alternative is
// added without its own overload here.
struct Encoder {
    QJsonObject operator()(const ASRClientFrame::Start& start) const {
        return QJsonObject{
            {"type", "start"},
            {"languageHints", QJsonArray::fromStringList(start.languageHints)},
            {"dictionary", QJsonArray::fromStringList(start.dictionary)},
        };
    }
    QJsonObject operator()(const ASRClientFrame::Voiced&) const {
        return QJsonObject{{"type", "voiced"}};
    }
    QJsonObject operator()(const ASRClientFrame::End&) const {
        return QJsonObject{{"type", "end"}};
    }
};

}  // namespace

QString ASRClientFrame::jsonText() const {
    const QJsonObject object = std::visit(Encoder{}, value);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace halvoro
