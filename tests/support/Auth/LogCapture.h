/*
 * Swaps in a process-wide Qt message handler for its lifetime and keeps the lines of one category
 * under a mutex, so logging threads and the test can share it.
 */
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace halvoro::test {

// Collects the log lines of one category while alive, as "<level> <message>" with level
// one of debug, info, warning, error.
class LogCapture {
  public:
    explicit LogCapture(const char* category = "com.halvoro.Halvoro.app") : category_(category) {
        // Only one capture can be active: a second one replaces the first in the static pointer,
        // and either destructor clears it.
        instance() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        instance() = nullptr;
    }

    QStringList lines() const {
        QMutexLocker lock(&mutex_);
        return lines_;
    }
    void clear() {
        QMutexLocker lock(&mutex_);
        lines_.clear();
    }
    bool contains(const QString& line) const { return lines().contains(line); }

  private:
    static LogCapture*& instance() {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        LogCapture* self = instance();
        // Messages without a category or of another category are neither recorded nor passed to
        // the previous handler.
        if (!self || !context.category ||
            QString::fromLatin1(context.category) != self->category_) {
            return;
        }
        // Indexed by QtMsgType: debug 0, warning 1, critical 2 (recorded as "error"), fatal 3,
        // info 4.
        static const char* const names[] = {"debug", "warning", "error", "fatal", "info"};
        QMutexLocker lock(&self->mutex_);
        self->lines_.append(QString::fromLatin1(names[type]) + ' ' + text);
    }

    QString category_;
    QtMessageHandler previous_ = nullptr;
    mutable QMutex mutex_;
    QStringList lines_;
};

}  // namespace halvoro::test
