#include "Settings/FoldedText.h"

#include "Support/Text.h"

namespace halvoro::FoldedText {

QString key(QStringView text) {
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        return text.toString().toLower();  // ASCII is already NFC; Qt lowers it the same way
    }
    return Text::nfc(Text::lowercased(Text::nfc(text)));
}

}  // namespace halvoro::FoldedText
