#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "Store/DictionaryEntry.h"
#include "Support/Result.h"

// The dictionary text file: one "phrase<TAB>canonical" line per entry, LF line ends,
// "#" comment lines and blank lines skipped on import.
//
// An entry that this line format can't carry as it stands (a phrase that reads as a
// comment, a TAB in the phrase, a line break anywhere, blanks at either end of a field,
// an empty canonical spelling) is written as an
// escaped line instead: "#entry<TAB>phrase<TAB>canonical" with \\, \t, \n, \r and \uXXXX
// (other line breaks) escapes. Readers of the plain format skip it as a comment; `parse`
// gives the entry back exactly. Every other entry keeps the plain line.
namespace halvoro::DictionaryExporter {

QString exportText(const std::vector<DictionaryEntry>& entries);

// (phrase, canonical) pairs in line order; duplicates are kept for the importer to judge.
std::vector<std::pair<QString, QString>> parse(const QString& text);

// The file's bytes as text: strict UTF-8, a leading byte-order mark dropped. None when the
// bytes are not valid UTF-8, a last character cut short included.
std::optional<QString> decode(const QByteArray& bytes);

// The largest file `readFile` reads: far more than any dictionary.
inline constexpr qint64 maxFileBytes = 8 * 1024 * 1024;

// Reads an import file as `decode` does. Only a regular file (a link to one included) of at
// most `maxFileBytes` is read; a folder, a pipe or a device is refused without reading or
// waiting. Every failure is "Couldn't read that file."; its detail says why. Blocks on the
// file system: call it off the main thread.
Result<QString> readFile(const QString& path);

}  // namespace halvoro::DictionaryExporter
