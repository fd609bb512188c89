#pragma once

#include <QByteArray>
#include <QStringList>

namespace halvoro::test {

// What keeps a Qt Linguist file from being complete, one line per message: a text without a
// finished translation (absent, empty or marked unfinished, in any plural form), or a
// translation whose %1..%99 / %n placeholders are not those of its source. Messages lupdate
// marked vanished or obsolete are not looked at. An unreadable file is one problem.
QStringList translationProblems(const QByteArray& tsXml);

}  // namespace halvoro::test
