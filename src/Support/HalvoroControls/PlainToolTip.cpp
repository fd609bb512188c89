/*
 * Makes a tooltip show its text literally.
 */
#include "Support/HalvoroControls/PlainToolTip.h"

#include <QTextDocument>

namespace halvoro {

QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    // pre-wrap keeps the escaped text's spaces and line breaks.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

}  // namespace halvoro
