#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <memory>

#include "Support/MainThread.h"

namespace halvoro {

// The pool runOnWorker uses, the application's child (Qt's global pool without one). Qt's
// painting splits large fills over its global pool and waits for them on the main thread:
// a long task of ours there (a megabyte of Markdown, a hung injection) would hold every paint
// behind it on a machine with few cores. Its tasks are waited for first thing as the
// application object goes. Any thread.
QThreadPool& workerPool();

// Runs `work` on a pool thread and hands its result to `done` on `context`'s thread, only
// while `context` lives. For work that blocks (files, databases, the keyring).
template <typename T>
void runOnWorker(QObject* context, std::function<T()> work, std::function<void(T)> done) {
    // The relay lives on the context's thread and is only deleted there, so the worker can
    // always post to it; the context itself is checked on its own thread.
    auto* relay = new QObject;
    relay->moveToThread(context->thread());
    std::shared_ptr<QObject> relayHandle(relay, [](QObject* o) { o->deleteLater(); });
    workerPool().start([relayHandle, guard = QPointer<QObject>(context), work = std::move(work),
                        done = std::move(done)]() mutable {
        auto result = std::make_shared<T>(work());
        postTo(relayHandle.get(), [guard, done, result] {
            if (!guard.isNull() && done) {
                done(std::move(*result));
            }
        });
        relayHandle.reset();
    });
}

}  // namespace halvoro
