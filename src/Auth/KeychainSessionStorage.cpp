/*
 * Stores one session item in the user's keyring through QtKeychain, keyed by the service and
 * account given at construction. Each of load, save and clear builds one read, write or delete
 * job, and runJob runs it on a single process-wide worker thread while the caller blocks. The
 * job's status becomes an AuthResult: a missing entry means no session for load and success for
 * clear, and any other failure becomes an unexpected error.
 */
#include "Auth/KeychainSessionStorage.h"

#include <qt6keychain/keychain.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

namespace halvoro {

namespace {

// Owns the thread on which every keyring job runs, for the life of the process.
class KeychainThread {
  public:
    // Created on first use and destroyed at process exit, which stops the thread and waits for it.
    static KeychainThread& instance() {
        static KeychainThread thread;
        return thread;
    }

    // Runs `fn` on the worker thread and returns once it has finished.
    void runBlocking(const std::function<void()>& fn) {
        // BlockingQueuedConnection queues `fn` to the thread of `context_` and waits for it to
        // return, so a call from that same thread would deadlock.
        QMetaObject::invokeMethod(context_, fn, Qt::BlockingQueuedConnection);
    }

    ~KeychainThread() {
        thread_.quit();
        thread_.wait();
    }

  private:
    // `context_` has no parent so it can be moved to the worker, and calls invoked on it then run
    // there.
    KeychainThread() {
        thread_.setObjectName("com.halvoro.keychain");
        context_ = new QObject;
        context_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
        thread_.start();
    }

    QThread thread_;
    QObject* context_ = nullptr;  // deleted on the worker thread when it finishes
};

struct JobOutcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
};

// Creates the job on the worker thread, waits there for it to finish and returns what
// it reported. Plaintext fallback stays off (QtKeychain's default, set here explicitly).
JobOutcome runJob(const std::function<std::unique_ptr<QKeychain::Job>()>& make) {
    JobOutcome outcome;
    KeychainThread::instance().runBlocking([&] {
        std::unique_ptr<QKeychain::Job> job = make();
        // With auto-delete off, the unique_ptr keeps the job alive after finished, so its error
        // and data can still be read below.
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        // finished may fire inside start(); a quit issued then does not stop a later exec, so the
        // flag skips the loop.
        bool finished = false;
        QEventLoop loop;
        QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        job->start();
        if (!finished) {
            loop.exec();
        }
        outcome.error = job->error();
        outcome.errorString = job->errorString();
        // Only read jobs carry data; write and delete outcomes leave it empty.
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job.get())) {
            outcome.data = read->binaryData();
        }
    });
    return outcome;
}

// Every keyring failure gets the same user message; `what` and the QtKeychain status go only into
// the debug detail.
ZemError keychainError(const QString& what, const JobOutcome& outcome) {
    return ZemError{
        ZemError::Code::unexpected,
        QCoreApplication::translate("KeychainSessionStorage",
                                    "Couldn't access your saved sign-in. Please sign in again."),
        QStringLiteral("keychain %1 (status=%2: %3)")
            .arg(what, QString::number(static_cast<int>(outcome.error)), outcome.errorString),
    };
}

}  // namespace

KeychainSessionStorage::KeychainSessionStorage(QString service, QString account)
    : service_(std::move(service)), account_(std::move(account)) {}

AuthResult<std::optional<AuthSession>> KeychainSessionStorage::load() {
    const JobOutcome outcome = runJob([this] {
        auto job = std::make_unique<QKeychain::ReadPasswordJob>(service_);
        job->setKey(account_);
        return job;
    });
    // A missing entry means nothing is stored, which is a success with no session.
    if (outcome.error == QKeychain::EntryNotFound) {
        return std::nullopt;
    }
    if (outcome.error != QKeychain::NoError) {
        return std::unexpected(keychainError("load: read failed", outcome));
    }
    // An item that does not parse fails with the error fromStoredJSON gives.
    AuthResult<AuthSession> session = AuthSession::fromStoredJSON(outcome.data);
    if (!session) {
        return std::unexpected(session.error());
    }
    return *session;
}

AuthResult<void> KeychainSessionStorage::save(const AuthSession& session) {
    const QByteArray data = session.toStoredJSON();
    // `data` is captured by reference; runJob returns only after the job lambda has run, so it is
    // still alive.
    const JobOutcome outcome = runJob([this, &data] {
        auto job = std::make_unique<QKeychain::WritePasswordJob>(service_);
        job->setKey(account_);
        job->setBinaryData(data);
        return job;
    });
    if (outcome.error != QKeychain::NoError) {
        return std::unexpected(keychainError("save: write failed", outcome));
    }
    return {};
}

AuthResult<void> KeychainSessionStorage::clear() {
    const JobOutcome outcome = runJob([this] {
        auto job = std::make_unique<QKeychain::DeletePasswordJob>(service_);
        job->setKey(account_);
        return job;
    });
    // A missing entry is already the wanted state, so only other errors fail.
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound) {
        return std::unexpected(keychainError("clear: delete failed", outcome));
    }
    return {};
}

}  // namespace halvoro
