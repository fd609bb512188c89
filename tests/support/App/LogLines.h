/*
 * Collects log lines for tests by installing a Qt message handler for the object's lifetime; the
 * previous handler comes back when it is destroyed. A static pointer tells the handler which
 * collector to append to. A mutex guards the list, because messages may arrive from any thread.
 */
#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

namespace halvoro::test {

// Collects the app's log lines of every category while alive, as
// "<category> <level> <message>" with the category's last part ("app", "store", ...).
class LogLines {
  public:
    LogLines() {
        instance() = this;
        QLoggingCategory::setFilterRules(QStringLiteral("com.halvoro.*=true"));
        previous_ = qInstallMessageHandler(&LogLines::handler);
    }
    ~LogLines() {
        qInstallMessageHandler(previous_);
        instance() = nullptr;
    }
    QStringList all() const {
        QMutexLocker lock(&mutex_);
        return lines_;
    }
    void clear() {
        QMutexLocker lock(&mutex_);
        lines_.clear();
    }
    bool contains(const QString& line) const { return all().contains(line); }
    int count(const QString& line) const { return static_cast<int>(all().count(line)); }
    bool anyStartsWith(const QString& prefix) const {
        for (const QString& line : all()) {
            if (line.startsWith(prefix)) {
                return true;
            }
        }
        return false;
    }

  private:
    static LogLines*& instance() {
        static LogLines* lines = nullptr;
        return lines;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        LogLines* self = instance();
        const QString category = QString::fromLatin1(context.category ? context.category : "");
        // Lines outside the app's categories are dropped, and while a collector is alive nothing
        // is passed to the previous handler.
        if (!self || !category.startsWith(QLatin1String("com.halvoro.Halvoro."))) {
            return;
        }
        static const char* const names[] = {"debug", "warning", "error", "fatal", "info"};
        QMutexLocker lock(&self->mutex_);
        // Strips the 20-character "com.halvoro.Halvoro." prefix: a warning "disk full" in
        // com.halvoro.Halvoro.store becomes "store warning disk full". QtCriticalMsg is shown as
        // "error".
        self->lines_.append(category.mid(20) + ' ' + QString::fromLatin1(names[type]) + ' ' + text);
    }

    QtMessageHandler previous_ = nullptr;
    mutable QMutex mutex_;
    QStringList lines_;
};

}  // namespace halvoro::test
