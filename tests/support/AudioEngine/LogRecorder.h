/*
 * Installs a process-wide Qt message handler for the recorder's lifetime and restores the previous
 * handler on destruction. The handler keeps, as formatted lines, only messages whose category name
 * equals the one given. All state lives in function-local statics shared by every instance, which
 * is why only one recorder may exist at a time.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <mutex>

namespace halvoro::test {

// Records the messages of one logging category while it exists, from any thread. One
// recorder at a time.
class LogRecorder {
  public:
    explicit LogRecorder(QString category) {
        const std::lock_guard lock(mutex());
        category_() = std::move(category);
        lines_().clear();
        // The earlier handler is saved so the destructor can put it back; while recording,
        // messages are not passed on to it.
        previous_() = qInstallMessageHandler(&handle);
    }
    ~LogRecorder() { qInstallMessageHandler(previous_()); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // "info: text", "critical: text", ...
    QStringList lines() const {
        const std::lock_guard lock(mutex());
        return lines_();
    }

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const std::lock_guard lock(mutex());
        if (context.category != nullptr && category_() == QLatin1String(context.category)) {
            // Any type not matched here, such as QtFatalMsg, is labelled fatal.
            const char* kind = type == QtInfoMsg       ? "info"
                               : type == QtDebugMsg    ? "debug"
                               : type == QtWarningMsg  ? "warning"
                               : type == QtCriticalMsg ? "critical"
                                                       : "fatal";
            lines_().append(QString("%1: %2").arg(QLatin1String(kind), text));
        }
    }
    static std::mutex& mutex() {
        static std::mutex instance;
        return instance;
    }
    static QString& category_() {
        static QString instance;
        return instance;
    }
    static QStringList& lines_() {
        static QStringList instance;
        return instance;
    }
    static QtMessageHandler& previous_() {
        static QtMessageHandler instance = nullptr;
        return instance;
    }
};

}  // namespace halvoro::test
