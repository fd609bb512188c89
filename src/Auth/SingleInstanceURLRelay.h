#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QUrl>

namespace halvoro {

// Lets a second start of the app hand a URL (a "halvoro://" link opened by the browser)
// to the instance already running, over a local socket only this user can reach. The
// running instance listens; the second one forwards and exits.
class SingleInstanceURLRelay : public QObject {
    Q_OBJECT

  public:
    // `socketPath`: the socket file, in a directory only this user can enter.
    explicit SingleInstanceURLRelay(QString socketPath, QObject* parent = nullptr);

    // In the user's runtime directory.
    static QString defaultSocketPath();

    // Starts listening, taking over a socket file a crashed instance left behind. False
    // when another instance is listening already or the socket cannot be made.
    bool listen();
    // Stops listening and removes the socket file, so that another instance can take over.
    void close();

    // Hands `url` to the running instance; true once that instance has confirmed it.
    static bool forwardToRunningInstance(const QString& socketPath, const QUrl& url,
                                         int timeoutMs = 3000);
    // Asks the running instance to bring its window forward (a plain second start); true
    // once that instance has confirmed.
    static bool requestReopen(const QString& socketPath, int timeoutMs = 3000);

    static constexpr qsizetype kMaxMessageBytes = 64 * 1024;

  signals:
    void urlReceived(const QUrl& url);
    void reopenRequested();

  private:
    void accept();
    static bool send(const QString& socketPath, const QByteArray& line, int timeoutMs);

    QString socketPath_;
    QLocalServer server_;
};

}  // namespace halvoro
