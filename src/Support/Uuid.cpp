/*
 * Makes a random UUID without braces, with its hex letters in upper case.
 */
#include "Support/Uuid.h"

#include <QUuid>

namespace halvoro {

QString makeUuidString() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace halvoro
