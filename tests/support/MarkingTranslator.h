#pragma once

#include <QString>
#include <QTranslator>

namespace halvoro::test {

// Answers every lookup with the source text between "‹" and "›", so a test tells the texts
// that went through the string tables from those shown as they stand. Install it with
// QCoreApplication::installTranslator before building the view.
class MarkingTranslator final : public QTranslator {
  public:
    static QString marked(const QString& text) {
        return QStringLiteral("‹") + text + QStringLiteral("›");
    }

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(context);
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (sourceText == nullptr || *sourceText == '\0') {
            return {};
        }
        return marked(QString::fromUtf8(sourceText));
    }
};

}  // namespace halvoro::test
