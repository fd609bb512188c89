/*
 * Reads a Qt Linguist .ts file as an XML stream and reports, for each message, a missing or
 * unfinished translation or a set of placeholders that differs from the source's.
 * translationProblems walks the stream, keeping the current context name and one Message being
 * filled. At each closing message tag it passes the Message to check, which skips vanished and
 * obsolete entries and otherwise compares each form's markers with the source's. A stream error
 * adds one last problem after any already found.
 */
#include "TranslationCheck.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace halvoro::test {

namespace {

// "%1", "%L2", "%n", "%Ln": the markers arg() and the plural forms fill in. Order may change
// between languages; the set may not.
QSet<QString> placeholders(const QString& text) {
    // Only the digits or n are captured, so %L1 and %1 count as the same marker. At most two
    // digits are taken, so %123 is read as %12.
    static const QRegularExpression marker(QStringLiteral("%L?(\\d{1,2}|n)"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : marker.globalMatch(text)) {
        // A set, so a marker used twice counts once: "%1 and %1" gives {1}.
        found.insert(match.captured(1));
    }
    return found;
}

QString sorted(const QSet<QString>& set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    // Formats the set for a problem text: {2, 1} becomes "%1 %2" and an empty set becomes "none".
    // The sort is by string, so "10" comes before "2".
    return list.isEmpty() ? QStringLiteral("none")
                          : QLatin1Char('%') + list.join(QStringLiteral(" %"));
}

struct Message {
    QString context;
    QString source;
    QString type;  // of the <translation>: "", "unfinished", "vanished", "obsolete"
    bool hasTranslation = false;
    QStringList forms;  // the translation, or each numerus form
};

QString check(const Message& message) {
    if (message.type == u"vanished" || message.type == u"obsolete") {
        return {};
    }
    const QString where = message.context + QStringLiteral(": \"") + message.source + u'"';
    // A plural translation with even one empty form counts as unfinished, however many other forms
    // are filled.
    const bool empty =
        message.forms.isEmpty() || std::any_of(message.forms.begin(), message.forms.end(),
                                               [](const QString& form) { return form.isEmpty(); });
    if (!message.hasTranslation || message.type == u"unfinished" || empty) {
        return where + QStringLiteral(": no finished translation");
    }
    const QSet<QString> expected = placeholders(message.source);
    for (const QString& form : message.forms) {
        const QSet<QString> got = placeholders(form);
        // A plural form may leave out the count ("one file" for %n == 1).
        QSet<QString> withoutCount = expected;
        withoutCount.remove(QStringLiteral("n"));
        // For the source "%n apps", a form with %n passes and a form with no marker passes. "%n
        // app %1" gives {n, 1}, which matches neither set.
        if (got != expected && got != withoutCount) {
            return where + QStringLiteral(": placeholders %1 in \"%2\", %3 in the source")
                               .arg(sorted(got), form, sorted(expected));
        }
    }
    return {};
}

}  // namespace

QStringList translationProblems(const QByteArray& tsXml) {
    QStringList problems;
    QXmlStreamReader xml(tsXml);
    QString context;
    Message message;
    bool inMessage = false;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            // A name element inside a message is not taken as the context. The context lasts
            // across its messages until the next name outside a message.
            if (name == u"name" && !inMessage) {
                context = xml.readElementText();
            } else if (name == u"message") {
                inMessage = true;
                numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
                // Reset at each message start so nothing from the previous message carries over.
                // The current context is copied in at this point.
                message = Message{context, {}, {}, false, {}};
            } else if (inMessage && name == u"source") {
                message.source = xml.readElementText();
            } else if (inMessage && name == u"translation") {
                message.hasTranslation = true;
                message.type = xml.attributes().value(QStringLiteral("type")).toString();
                // For a plural message the forms come from the numerusform children, so the
                // translation element's own text is not read here.
                if (!numerus) {
                    message.forms.append(xml.readElementText());
                }
            } else if (inMessage && numerus && name == u"numerusform") {
                message.forms.append(xml.readElementText());
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            inMessage = false;
            // Each message is judged once, at its end tag, after its source and all its forms have
            // been collected.
            if (const QString problem = check(message); !problem.isEmpty()) {
                problems.append(problem);
            }
        }
    }
    // After an error atEnd is true, so the loop has stopped. Problems found before the error are
    // kept alongside this one.
    if (xml.hasError()) {
        problems.append(QStringLiteral("unreadable at line %1: %2")
                            .arg(xml.lineNumber())
                            .arg(xml.errorString()));
    }
    return problems;
}

}  // namespace halvoro::test
