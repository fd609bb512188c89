/*
 * Routes Qt log messages through one static handler to the live capture. The capture keeps the
 * messages of its own category and passes every message on to the handler installed before it.
 * Captures do not nest: a second one replaces the active pointer, and destroying either one clears
 * that pointer and all filter rules.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>
#include <mutex>

namespace halvoro::test {

// Collects the messages of one logging category (every level) while it exists.
class LogCapture {
  public:
    explicit LogCapture(const char* category) : category_(category) {
        // Turns on every level of the category so debug messages reach the handler too.
        QLoggingCategory::setFilterRules(QString::fromLatin1(category) + QStringLiteral("=true"));
        active() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        active() = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }

    QStringList lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    QStringList linesStartingWith(const QString& prefix) const {
        QStringList matching;
        for (const QString& line : lines()) {
            if (line.startsWith(prefix)) {
                matching.append(line);
            }
        }
        return matching;
    }

  private:
    static LogCapture*& active() {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        LogCapture* capture = active();
        if (capture == nullptr) {
            return;
        }
        // Categories are compared by name content, not by pointer.
        if (context.category != nullptr && qstrcmp(context.category, capture->category_) == 0) {
            std::lock_guard lock(capture->mutex_);
            capture->lines_.append(message);
        }
        // Every message, captured or not, still reaches the previous handler.
        if (capture->previous_ != nullptr) {
            capture->previous_(type, context, message);
        }
    }

    const char* category_;
    QtMessageHandler previous_ = nullptr;
    mutable std::mutex mutex_;
    QStringList lines_;
};

}  // namespace halvoro::test
