#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

namespace halvoro::test {

// One message the peer received from a client.
struct PeerFrame {
    bool binary = false;
    QByteArray data;

    // The "type" member of a JSON text frame; empty for binary or undecodable frames.
    QString type() const;
    bool operator==(const PeerFrame&) const = default;
};

// Something the peer does on a connection.
struct PeerAction {
    enum class Kind { sendText, sendBinary, close, abort };
    Kind kind = Kind::sendText;
    QByteArray data;

    static PeerAction text(const QString& json) { return {Kind::sendText, json.toUtf8()}; }
    static PeerAction binary(QByteArray bytes) { return {Kind::sendBinary, std::move(bytes)}; }
    static PeerAction close() { return {Kind::close, {}}; }  // close frame, code 1000
    static PeerAction abort() { return {Kind::abort, {}}; }  // drops the TCP connection
};

// What the peer saw of one accepted WebSocket connection.
struct PeerConnection {
    QString path;
    QString token;  // the "token" query item
    QList<PeerFrame> frames;
    bool disconnected = false;
    std::optional<int> closeCode;  // the client's close code, once disconnected
};

// A recognition service on 127.0.0.1 (free port) running on its own thread, scriptable
// per test: it answers upgrade requests itself (accepting, or refusing with an HTTP
// status), records every frame of every connection, replies to client frames with
// scripted actions, and can stall (read nothing) until resumed.
// All members may be called from the test's thread.
class ASRTestPeer {
  public:
    ASRTestPeer();
    ~ASRTestPeer();

    ASRTestPeer(const ASRTestPeer&) = delete;
    ASRTestPeer& operator=(const ASRTestPeer&) = delete;

    // ws://127.0.0.1:<port>/v1/asr/stream
    QUrl url() const;

    // Answers every upgrade request with this HTTP status (0: accept, the default).
    void refuseHandshakes(int status);
    // Upgrade requests whose "token" differs get HTTP 401.
    void requireToken(const QString& token);

    // After each client text frame of `type` ("start", "voiced", "end"), on that connection.
    void onText(const QString& type, QList<PeerAction> actions);
    // After the `count`-th binary frame (1-based) of a connection.
    void onAudio(int count, QList<PeerAction> actions);
    // Now, on the newest connection.
    void act(QList<PeerAction> actions);

    // Connections accepted from now on get a tiny receive buffer, so that a stall backs
    // up into the client within a few kilobytes instead of the kernel's megabytes.
    void shrinkReceiveBuffers();

    // Stops reading (returns once the peer's thread is blocked); `resume` reads again.
    void stall();
    void resume();

    int handshakeCount() const;  // upgrade requests seen, refused ones included
    int connectionCount() const;
    PeerConnection connection(int index) const;  // accepted connections, oldest first

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace halvoro::test
