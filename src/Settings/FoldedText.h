#pragma once

#include <QString>
#include <QStringView>

namespace halvoro::FoldedText {

// The form in which phrases, suggestions and searched texts are compared: NFC (so
// canonically equivalent spellings are one) and lower-cased with the full Unicode mapping.
QString key(QStringView text);

}  // namespace halvoro::FoldedText
