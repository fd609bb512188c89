/*
 * Test helpers that capture what a HotkeyManager emits. HotkeyRecorder stores each handler call
 * with its action, event, thread id and Qt thread name. HotkeyLogCapture keeps the text of
 * messages logged under the hotkey category. Both guard their vectors with a mutex and hand out
 * copies, so the test thread can poll them through waitUntil while the loop thread appends.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HotkeyMgr/HotkeyEvent.h"
#include "Support/ActionKind.h"
#include "support/TestUtil.h"

namespace halvoro::test {

// Collects handler calls from whatever thread makes them.
class HotkeyRecorder {
  public:
    struct Call {
        ActionKind action;
        HotkeyEvent event;
        std::thread::id thread;
        std::string threadName;
    };

    // The lambda captures this, so the recorder must outlive whatever holds the handler. The
    // thread name is read before taking the lock, so the Qt call stays outside the critical
    // section.
    auto handler() {
        return [this](ActionKind action, HotkeyEvent event) {
            std::string threadName = QThread::currentThread()->objectName().toStdString();
            std::lock_guard lock(mutex_);
            calls_.push_back({action, event, std::this_thread::get_id(), std::move(threadName)});
        };
    }

    // Returns a copy so callers can iterate without holding the lock while calls keep arriving.
    std::vector<Call> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }
    // Polls count until it reaches at least n or the timeout (10 s by default) passes, and returns
    // false on timeout; more than n calls also satisfy it.
    bool waitForCount(std::size_t n,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        return waitUntil([&] { return count() >= n; }, timeout);
    }

    // "dictate down", "ask up", "dictate permissionLost" ...: timestamps left out.
    QStringList summary() const {
        QStringList lines;
        for (const Call& call : calls()) {
            lines << toRaw(call.action) + " " + kindName(call.event.kind);
        }
        return lines;
    }

    static QString kindName(HotkeyEvent::Kind kind) {
        switch (kind) {
            case HotkeyEvent::Kind::hotkeyDown:
                return "down";
            case HotkeyEvent::Kind::hotkeyUp:
                return "up";
            case HotkeyEvent::Kind::permissionLost:
                return "permissionLost";
            case HotkeyEvent::Kind::registrationFailed:
                return "registrationFailed";
        }
        // Reached only for a Kind value outside the four cases, and yields an empty name.
        return {};
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

// Records the messages of the "hotkey" log category while it lives. One at a time.
class HotkeyLogCapture {
  public:
    // A Qt message handler is a plain function with no object, so the capture publishes itself
    // through a process-wide pointer and chains to the handler installed before it; a second live
    // capture would overwrite that pointer.
    HotkeyLogCapture() {
        previous_ = qInstallMessageHandler(&HotkeyLogCapture::handle);
        instance() = this;
    }
    // Puts the earlier handler back before clearing the pointer.
    ~HotkeyLogCapture() {
        qInstallMessageHandler(previous_);
        instance() = nullptr;
    }

    QStringList messages() const {
        std::lock_guard lock(mutex_);
        QStringList copy;
        for (const std::string& message : messages_) {
            copy << QString::fromStdString(message);
        }
        return copy;
    }
    bool waitFor(const QString& message,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        return waitUntil([&] { return messages().contains(message); }, timeout);
    }

  private:
    // A function-local static, so every call of handle, on any thread, sees the same atomic
    // pointer.
    static std::atomic<HotkeyLogCapture*>& instance() {
        static std::atomic<HotkeyLogCapture*> current = nullptr;
        return current;
    }
    // Keeps only messages whose category name equals the hotkey category exactly. When a capture
    // is live and had a previous handler, every message is still passed on to that handler.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        HotkeyLogCapture* self = instance();
        if (self && context.category &&
            QString(context.category) == QLatin1String("com.halvoro.Halvoro.hotkey")) {
            std::lock_guard lock(self->mutex_);
            self->messages_.push_back(text.toStdString());
        }
        if (self && self->previous_) {
            self->previous_(type, context, text);
        }
    }

    QtMessageHandler previous_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;  // not QStringList: its sharing is invisible to TSan
};

}  // namespace halvoro::test
