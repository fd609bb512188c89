#pragma once

// A fake application (or registry) on an accessibility bus, for tests of our reader: it
// serves a table of objects over libdbus on a thread of its own, answers what AT-SPI2
// readers ask, counts the calls by method, and can stop answering.
#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct DBusConnection;
struct DBusMessage;

namespace halvoro::test {

// AT-SPI2 state bits.
enum AtspiState : int {
    kActive = 1,
    kEditable = 7,
    kFocusable = 11,
    kFocused = 12,
    kShowing = 25,
    kVisible = 30,
};

struct AtspiNode {
    std::vector<int> children;  // indices into the table
    std::vector<int> states;
    // A Text interface when set.
    std::optional<QString> text;
    int caret = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
    bool editable = false;
    // A Hypertext interface whose one link leads to this node.
    std::optional<int> embedded;
    // GetText answers with a number.
    bool textOfWrongType = false;
    // GetText answers with this many bytes of "x" whatever range it was asked for, as an
    // application that sends more than it was asked.
    std::optional<qsizetype> oversizedText;
};

class AtspiPeer {
  public:
    // Serves `nodes` (node 0 is the application's root) on the bus at `address`; none when
    // the bus cannot be reached.
    static std::unique_ptr<AtspiPeer> start(const QString& address, std::vector<AtspiNode> nodes);
    // The registry: its root lists the roots of the applications named.
    static std::unique_ptr<AtspiPeer> startRegistry(const QString& address);
    ~AtspiPeer();

    QString uniqueName() const { return name_; }
    static QString pathOf(int node);

    void setApplications(std::vector<QString> names);
    // While off, calls are taken and held unanswered until it is on again.
    void setAnswering(bool answering) { answering_ = answering; }
    // `count` programs that each connect to the bus at `address`, send a focus event and
    // leave, as programs that exited; how many sent theirs.
    static int focusFromExitedSenders(const QString& address, int count);
    // Sends the focus event of `node`; it is on the bus within a few tens of milliseconds.
    void emitFocus(int node, bool gained = true);
    // Changes the table under the peer's lock.
    template <typename Change>
    void change(Change change) {
        std::lock_guard lock(mutex_);
        change(nodes_);
    }
    QString textOf(int node);

    int calls(const QString& method) const;
    int totalCalls() const;
    void resetCalls();
    std::vector<QString> registeredEvents() const;

  private:
    AtspiPeer() = default;
    static std::unique_ptr<AtspiPeer> connect(const QString& address);
    void serve();
    DBusMessage* answer(DBusMessage* call);

    DBusConnection* connection_ = nullptr;
    QString name_;
    bool registry_ = false;
    std::atomic<bool> answering_{true};
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<AtspiNode> nodes_;
    std::vector<QString> applications_;
    std::vector<QString> events_;
    std::map<QString, int> calls_;
    std::vector<DBusMessage*> held_;  // the serving thread's
    std::thread thread_;
};

}  // namespace halvoro::test
