// The accessibility reader against fake applications on a private bus: how it finds the
// field in the trees real toolkits build, what it reads, and how it behaves when an
// application or the bus itself stops answering.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <csignal>
#include <future>
#include <iostream>
#include <thread>

#include <QFile>

#include "AtspiPeer.h"
#include "Platform/AccessibilityBusStatus.h"
#include "Platform/AtspiClient.h"
#include "support/ServiceProcess.h"
#include "support/SpawnedProcess.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::AtspiNode;
using test::AtspiPeer;
using Clock = std::chrono::steady_clock;

constexpr int kShown[] = {test::kShowing, test::kVisible};

AtspiNode node(std::vector<int> states, std::vector<int> children = {}) {
    AtspiNode n;
    n.states = std::move(states);
    n.children = std::move(children);
    return n;
}

AtspiNode field(std::vector<int> states, const QString& text) {
    AtspiNode n = node(std::move(states));
    n.text = text;
    n.caret = static_cast<int>(text.size());
    n.editable = true;
    return n;
}

std::vector<int> shownAnd(std::initializer_list<int> more) {
    std::vector<int> states(std::begin(kShown), std::end(kShown));
    states.insert(states.end(), more);
    return states;
}

// One tree as a toolkit builds it, and the node whose text is the field.
struct Tree {
    const char* name;
    std::vector<AtspiNode> nodes;
    int focused;  // the node the focus event names
    QString expected;
};

std::vector<Tree> trees() {
    using namespace test;
    std::vector<Tree> all;
    // GTK 3: showing all the way down to the focused view.
    all.push_back({"GTK 3",
                   {node({}, {1}), node(shownAnd({kActive}), {2}), node(shownAnd({}), {3}),
                    field(shownAnd({kFocused, kFocusable}), QStringLiteral("gtk three"))},
                   3,
                   QStringLiteral("gtk three")});
    // GTK 4: below the frame only VISIBLE; a hidden page still holds a focused entry.
    all.push_back({"GTK 4",
                   {node({}, {1}), node(shownAnd({kActive}), {2, 4}), node({}, {3}),
                    field({kFocused}, QStringLiteral("hidden page")), node({kVisible}, {5}),
                    field({kVisible, kFocused, kFocusable}, QStringLiteral("gtk four"))},
                   5,
                   QStringLiteral("gtk four")});
    // A word processor: the window and a panel without text are focused above the
    // paragraph that holds the caret.
    all.push_back(
        {"word processor",
         {node({}, {1}), node(shownAnd({kActive, kFocused}), {2}),
          node(shownAnd({kFocused}), {3, 4}), field(shownAnd({}), QStringLiteral("first")),
          field(shownAnd({kFocused}), QStringLiteral("the paragraph"))},
         4,
         QStringLiteral("the paragraph")});
    // A browser: the focused document's text is one embedded object, the text area it
    // stands for carries no FOCUSED, and its text has U+FEFF after each character outside
    // the Basic Plane (one anywhere else is the user's).
    AtspiNode document = node(shownAnd({kFocused}), {3});
    document.text = QString(QChar(0xFFFC));
    document.caret = 0;
    document.embedded = 3;
    all.push_back(
        {"browser",
         {node({}, {1}), node(shownAnd({kActive}), {2}), document,
          field(shownAnd({}), QString::fromUtf8("\uFEFFemoji 😀\uFEFF😀\uFEFF and 字 end"))},
         2,
         QString::fromUtf8("\uFEFFemoji 😀😀 and 字 end")});
    return all;
}

class AtspiClientTest : public testing::Test {
  protected:
    void SetUp() override {
        bus_ = test::DbusSession::start();
        if (!bus_) {
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        registry_ = AtspiPeer::startRegistry(bus_->address());
        ASSERT_TRUE(registry_);
    }

    AtspiPeer& serve(std::vector<AtspiNode> nodes) {
        peers_.push_back(AtspiPeer::start(bus_->address(), std::move(nodes)));
        std::vector<QString> names;
        for (const auto& peer : peers_) {
            names.push_back(peer->uniqueName());
        }
        names.insert(names.begin(), extraApplications_.begin(), extraApplications_.end());
        registry_->setApplications(names);
        return *peers_.back();
    }

    // An application of its own process with `children` hidden children, listed by the
    // registry before the ones served here; with `textBytes`, its window is a field whose
    // text reads are answered with that many bytes, whatever was asked.
    std::unique_ptr<test::SpawnedProcess> startPeerProcess(
        int children, std::optional<qint64> textBytes = std::nullopt) {
        QStringList arguments{bus_->address(), QString::number(children)};
        if (textBytes) {
            arguments << QString::number(*textBytes);
        }
        auto peer = test::SpawnedProcess::start(
            QStringLiteral(ATSPI_PEER), arguments,
            {.input = true, .output = test::SpawnedProcess::Stream::piped});
        const auto name = peer ? peer->readLine(30s) : std::nullopt;
        if (!name) {
            return nullptr;
        }
        extraApplications_ = {QString::fromUtf8(name->trimmed())};
        return peer;
    }

    AtspiClient& client(AtspiClient::Options options = {}) {
        options.busAddress = bus_->address();
        client_ = std::make_unique<AtspiClient>(options);
        return *client_;
    }

    struct Read {
        AtspiClient::Call call;
        std::optional<QString> text;
        std::optional<AtspiClient::TextLength> length;
        std::optional<QString> selected;
    };

    // Reads the focused field of this process's applications.
    Read read(AtspiClient& reader, std::optional<std::int64_t> pid = getpid(),
              std::optional<std::uint64_t> window = std::nullopt) {
        auto result = std::make_shared<Read>();
        result->call = reader.withFocusedElement(
            pid, AtspiClient::Kind::read,
            [result](AtspiClient::Element& element) {
                result->text = element.text();
                result->length = element.length();
                result->selected = element.selectedText();
            },
            window);
        return result->call == AtspiClient::Call::finished ? *result : Read{result->call};
    }

    std::unique_ptr<test::DbusSession> bus_;
    std::unique_ptr<AtspiPeer> registry_;
    std::vector<std::unique_ptr<AtspiPeer>> peers_;
    std::vector<QString> extraApplications_;
    std::unique_ptr<AtspiClient> client_;
};

TEST_F(AtspiClientTest, FindsTheFieldThatHoldsTheCaretInEachToolkitsTree) {
    for (Tree& tree : trees()) {
        SCOPED_TRACE(tree.name);
        peers_.clear();
        AtspiPeer& app = serve(tree.nodes);
        AtspiClient& reader = client();
        // By the search: nothing has been remembered yet.
        const Read found = read(reader);
        EXPECT_EQ(found.call, AtspiClient::Call::finished);
        EXPECT_EQ(found.text, tree.expected);

        // By the focus event: the focus moves to a second field of the same kind, which
        // the read finds without walking the tree.
        const auto second = static_cast<int>(tree.nodes.size());
        const QString other = QStringLiteral("second field");
        app.change([&](std::vector<AtspiNode>& nodes) {
            std::erase(nodes[static_cast<std::size_t>(tree.focused)].states, test::kFocused);
            AtspiNode moved = nodes[static_cast<std::size_t>(tree.focused)];
            moved.states.push_back(test::kFocused);
            if (moved.embedded) {
                nodes.push_back(moved);
                nodes.back().embedded = second + 1;
                nodes.push_back(field(shownAnd({}), other));
            } else {
                moved.text = moved.text ? std::optional<QString>(other) : std::nullopt;
                nodes.push_back(moved);
                if (!moved.text) {
                    nodes.back().children = {second + 1};
                    nodes.push_back(field(shownAnd({test::kFocused}), other));
                }
            }
        });
        app.emitFocus(second);
        test::spin(100ms);
        app.resetCalls();
        EXPECT_EQ(read(reader).text, other);
        EXPECT_EQ(app.calls(QStringLiteral("GetChildren")), 0) << "read from the focus event";
    }
    EXPECT_EQ(registry_->registeredEvents(),
              std::vector<QString>(trees().size(), QStringLiteral("object:state-changed:focused")));
}

TEST_F(AtspiClientTest, ARememberedFieldThatLostTheFocusIsSearchedForAfresh) {
    using namespace test;
    AtspiPeer& app = serve({node({}, {1}), node(shownAnd({kActive}), {2, 3}),
                            field(shownAnd({kFocused}), QStringLiteral("first")),
                            field(shownAnd({}), QStringLiteral("second"))});
    AtspiClient& reader = client();
    const auto before = reader.messagesSent();
    EXPECT_EQ(read(reader).text, QStringLiteral("first"));
    const auto searched = reader.messagesSent() - before;
    EXPECT_EQ(read(reader).text, QStringLiteral("first"));
    const auto remembered = reader.messagesSent() - before - searched;
    EXPECT_LT(remembered, searched);

    // No event tells of the move: the check of the remembered field does.
    app.change([](std::vector<AtspiNode>& nodes) {
        std::erase(nodes[2].states, kFocused);
        nodes[3].states.push_back(kFocused);
    });
    EXPECT_EQ(read(reader).text, QStringLiteral("second"));
}

TEST_F(AtspiClientTest, ReadsWhatTheCheckNeeds) {
    using namespace test;
    AtspiNode text = field(shownAnd({kFocused}), QStringLiteral("some text here"));
    text.caret = 4;
    text.selectionStart = 5;
    text.selectionEnd = 9;
    AtspiPeer& app = serve({node({}, {1}), node(shownAnd({kActive}), {2}), text});
    AtspiClient& reader = client();
    ASSERT_EQ(read(reader).selected, QStringLiteral("text"));

    // The length and the caret. A short text is looked at once, to tell a container of
    // embedded objects from a field; a long one is never carried.
    const auto readLength = [&reader] {
        auto length = std::make_shared<std::optional<AtspiClient::TextLength>>();
        EXPECT_EQ(reader.withFocusedElement(
                      getpid(), AtspiClient::Kind::read,
                      [length](AtspiClient::Element& element) { *length = element.length(); }),
                  AtspiClient::Call::finished);
        return *length;
    };
    app.resetCalls();
    const auto shortLength = readLength();
    ASSERT_TRUE(shortLength);
    EXPECT_EQ(shortLength->characters, 14);
    EXPECT_EQ(shortLength->caret, 4);
    EXPECT_FALSE(shortLength->embeddedOnly);
    EXPECT_EQ(shortLength->selectionStart, 5);
    EXPECT_EQ(shortLength->selectionEnd, 9);
    EXPECT_EQ(shortLength->object, app.uniqueName() + ':' + AtspiPeer::pathOf(2));
    EXPECT_LE(app.calls(QStringLiteral("GetText")), 1);
    EXPECT_EQ(app.calls(QStringLiteral("GetNSelections")), 1);
    EXPECT_EQ(app.calls(QStringLiteral("GetSelection")), 1);

    app.change([](std::vector<AtspiNode>& nodes) { nodes[2].text = QString(100'000, u'x'); });
    app.resetCalls();
    const auto longLength = readLength();
    ASSERT_TRUE(longLength);
    EXPECT_EQ(longLength->characters, 100'000);
    EXPECT_EQ(app.calls(QStringLiteral("GetText")), 0);

    // No selection: an empty range at the caret, or none at all.
    for (const auto& [start, end] : {std::pair{4, 4}, std::pair{-1, -1}}) {
        app.change([start, end](std::vector<AtspiNode>& nodes) {
            nodes[2].selectionStart = start;
            nodes[2].selectionEnd = end;
        });
        const auto unselected = readLength();
        ASSERT_TRUE(unselected);
        EXPECT_EQ(unselected->selectionStart, -1);
        EXPECT_EQ(unselected->selectionEnd, -1);
        EXPECT_EQ(unselected->selectionLength(), 0);
    }

    // A text reply of another type is unreadable, not an empty text.
    app.change([](std::vector<AtspiNode>& nodes) { nodes[2].textOfWrongType = true; });
    const Read wrong = read(reader);
    EXPECT_EQ(wrong.call, AtspiClient::Call::finished);
    EXPECT_EQ(wrong.text, std::nullopt);
    EXPECT_EQ(wrong.selected, std::nullopt);
}

// Every program that sent a focus event and left the bus is forgotten: after thousands of
// them a read of the front application costs what it costs on a fresh desktop.
TEST_F(AtspiClientTest, ProgramsThatSentFocusEventsAndExitedCostAReadNothing) {
    using namespace test;
    serve({node({}, {1}), node(shownAnd({kActive}), {2}),
           field(shownAnd({kFocused}), QStringLiteral("front"))});
    AtspiClient& reader = client();
    ASSERT_EQ(read(reader).text, QStringLiteral("front"));
    struct Cost {
        std::optional<QString> text;
        std::uint64_t messages;
        Clock::duration time;
    };
    const auto measure = [&] {
        const auto sent = reader.messagesSent();
        const auto started = Clock::now();
        const Read once = read(reader);
        return Cost{once.text, reader.messagesSent() - sent, Clock::now() - started};
    };
    const Cost fresh = measure();
    ASSERT_EQ(fresh.text, QStringLiteral("front"));

    constexpr int kExited = 5000;
    ASSERT_EQ(AtspiPeer::focusFromExitedSenders(bus_->address(), kExited), kExited);
    const Cost after = measure();
    EXPECT_EQ(after.text, QStringLiteral("front"));
    EXPECT_LE(after.messages, fresh.messages);
    // The messages tell the cost; the time only rules out a wait per exited sender, with room
    // for a loaded machine still handing the reader the bus's news of their leaving.
    EXPECT_LT(after.time, fresh.time * 10 + 2s);
    const Cost again = measure();
    EXPECT_LE(again.messages, fresh.messages);
    RecordProperty("fresh_read_us",
                   static_cast<int>(
                       std::chrono::duration_cast<std::chrono::microseconds>(fresh.time).count()));
    RecordProperty("read_after_exits_us",
                   static_cast<int>(
                       std::chrono::duration_cast<std::chrono::microseconds>(after.time).count()));
    std::cout << "read: fresh " << fresh.messages << " messages "
              << std::chrono::duration<double, std::milli>(fresh.time).count() << " ms; after "
              << kExited << " exited senders " << after.messages << " messages "
              << std::chrono::duration<double, std::milli>(after.time).count() << " ms, then "
              << again.messages << " messages "
              << std::chrono::duration<double, std::milli>(again.time).count() << " ms\n";
}

// The name's leaving the bus is what forgets it: not even a failed question about it follows.
TEST_F(AtspiClientTest, AFocusSenderIsForgottenWhenItsNameLeavesTheBus) {
    using namespace test;
    serve({node({}, {1}), node(shownAnd({kActive}), {2}),
           field(shownAnd({kFocused}), QStringLiteral("front"))});
    AtspiClient& reader = client();
    ASSERT_EQ(read(reader).text, QStringLiteral("front"));
    auto sent = reader.messagesSent();
    ASSERT_EQ(read(reader).text, QStringLiteral("front"));
    const auto remembered = reader.messagesSent() - sent;

    // Another program of this process takes the focus, is read, and exits.
    auto other = AtspiPeer::start(
        bus_->address(), {node({}, {1}), field(shownAnd({kFocused}), QStringLiteral("other"))});
    ASSERT_TRUE(other);
    other->emitFocus(1);
    test::spin(100ms);
    EXPECT_EQ(read(reader).text, QStringLiteral("other"));
    other.reset();
    test::spin(100ms);
    sent = reader.messagesSent();
    EXPECT_EQ(read(reader).text, QStringLiteral("front"));
    EXPECT_EQ(reader.messagesSent() - sent, remembered);
}

// A front window with no readable focused text (a browser whose accessibility came on late
// shows its field without text or caret) costs one search, not one per read.
TEST_F(AtspiClientTest, AWindowWithoutAFocusedFieldIsNotSearchedAgainUntilSomethingChanges) {
    using namespace test;
    AtspiPeer& app = serve({node({}, {1}), node(shownAnd({kActive}), {2, 3}),
                            field(shownAnd({}), QStringLiteral("first")),
                            field(shownAnd({}), QStringLiteral("second"))});
    const auto focus = [&app](int node, bool focused) {
        app.change([node, focused](std::vector<AtspiNode>& nodes) {
            auto& states = nodes[static_cast<std::size_t>(node)].states;
            std::erase(states, kFocused);
            if (focused) {
                states.push_back(kFocused);
            }
        });
    };
    constexpr std::uint64_t kWindow = 7;
    AtspiClient* reader = &client();
    EXPECT_EQ(read(*reader, getpid(), kWindow).text, std::nullopt);
    EXPECT_GT(app.calls(QStringLiteral("GetChildren")), 0);
    // The field now has the focus, but no event told of it: not searched again yet.
    focus(2, true);
    app.resetCalls();
    EXPECT_EQ(read(*reader, getpid(), kWindow).text, std::nullopt);
    EXPECT_EQ(app.totalCalls(), 0);
    // Another front window is.
    EXPECT_EQ(read(*reader, getpid(), kWindow + 1).text, QStringLiteral("first"));

    // The same window after a while.
    focus(2, false);
    AtspiClient::Options options;
    options.unreadableRecheck = 300ms;
    reader = &client(options);
    EXPECT_EQ(read(*reader, getpid(), kWindow).text, std::nullopt);
    focus(2, true);
    std::this_thread::sleep_for(350ms);
    EXPECT_EQ(read(*reader, getpid(), kWindow).text, QStringLiteral("first"));

    // After a focus event, whatever it names.
    focus(2, false);
    reader = &client();
    EXPECT_EQ(read(*reader, getpid(), kWindow).text, std::nullopt);
    focus(3, true);
    app.emitFocus(2, false);
    test::spin(100ms);
    EXPECT_EQ(read(*reader, getpid(), kWindow).text, QStringLiteral("second"));
}

// The landing check's read of one application is answered while a read of another one that
// hangs (a correction read, say) is still waiting for it.
TEST_F(AtspiClientTest, AReadOfAHungApplicationHoldsNoReadOfAnother) {
    using namespace test;
    const auto hung = startPeerProcess(0);
    ASSERT_TRUE(hung);
    serve({node({}, {1}), node(shownAnd({kActive}), {2}),
           field(shownAnd({kFocused}), QStringLiteral("landed"))});
    AtspiClient& reader = client();
    ASSERT_EQ(read(reader).text, QStringLiteral("landed"));

    ::kill(hung->processId(), SIGSTOP);
    auto correction =
        std::async(std::launch::async, [&] { return read(reader, hung->processId()); });
    std::this_thread::sleep_for(200ms);
    const auto started = Clock::now();
    const Read landing = read(reader);
    const auto took = Clock::now() - started;
    const bool correctionPending = correction.wait_for(0s) != std::future_status::ready;
    ::kill(hung->processId(), SIGCONT);
    EXPECT_EQ(landing.text, QStringLiteral("landed"));
    EXPECT_TRUE(correctionPending);
    EXPECT_LT(took, 1s);
    EXPECT_EQ(correction.get().text, std::nullopt);
    // Once the other application answers again, both are read as before.
    EXPECT_TRUE(test::waitUntil(
        [&] { return read(reader, hung->processId()).call == AtspiClient::Call::finished; }, 5s));
    EXPECT_EQ(read(reader).text, QStringLiteral("landed"));
}

TEST_F(AtspiClientTest, AnApplicationThatStopsAnsweringHoldsNoCallerAndIsReadAgainOnceItAnswers) {
    using namespace test;
    AtspiPeer& app = serve({node({}, {1}), node(shownAnd({kActive}), {2}),
                            field(shownAnd({kFocused}), QStringLiteral("alive"))});
    AtspiClient& reader = client();
    ASSERT_EQ(read(reader).text, QStringLiteral("alive"));

    app.setAnswering(false);
    auto started = Clock::now();
    const Read first = read(reader);
    EXPECT_LT(Clock::now() - started, 5s);
    EXPECT_EQ(first.text, std::nullopt);
    // Calls behind it answer at once, reads and writes alike.
    started = Clock::now();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(read(reader).call, AtspiClient::Call::busy);
        EXPECT_EQ(reader.withFocusedElement(getpid(), AtspiClient::Kind::write,
                                            [](AtspiClient::Element&) {}),
                  AtspiClient::Call::busy);
    }
    EXPECT_LT(Clock::now() - started, 1s);

    app.setAnswering(true);
    EXPECT_TRUE(test::waitUntil([&] { return read(reader).text == QStringLiteral("alive"); }, 5s));
}

TEST_F(AtspiClientTest, AStoppedBusHoldsNoCaller) {
    using namespace test;
    serve({node({}, {1}), node(shownAnd({kActive}), {2}),
           field(shownAnd({kFocused}), QStringLiteral("on the bus"))});
    const auto consecutiveCallsReturnAtOnce = [&](AtspiClient& reader) {
        auto started = Clock::now();
        const Read first = read(reader);
        EXPECT_LT(Clock::now() - started, 5s);
        EXPECT_EQ(first.text, std::nullopt);
        started = Clock::now();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(read(reader).text, std::nullopt);
        }
        EXPECT_LT(Clock::now() - started, 1s);
    };
    AtspiClient::Options options;
    options.retryAfterFailure = 1s;

    // Stopped before the first connection: connecting and greeting it has a deadline.
    ::kill(static_cast<pid_t>(bus_->processId()), SIGSTOP);
    AtspiClient& reader = client(options);
    consecutiveCallsReturnAtOnce(reader);
    // Nor does the session's switch wait on a stopped bus.
    const QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->address().toUtf8());
    const auto asked = Clock::now();
    EXPECT_EQ(AccessibilityBusStatus::isEnabled(), AccessibilityBusStatus::Switch::unanswered);
    EXPECT_LT(Clock::now() - asked, 4s);
    qputenv("DBUS_SESSION_BUS_ADDRESS", session);
    ::kill(static_cast<pid_t>(bus_->processId()), SIGCONT);
    EXPECT_TRUE(
        test::waitUntil([&] { return read(reader).text == QStringLiteral("on the bus"); }, 5s));

    // Stopped under a working connection.
    ::kill(static_cast<pid_t>(bus_->processId()), SIGSTOP);
    consecutiveCallsReturnAtOnce(reader);
    ::kill(static_cast<pid_t>(bus_->processId()), SIGCONT);
    EXPECT_TRUE(
        test::waitUntil([&] { return read(reader).text == QStringLiteral("on the bus"); }, 5s));
}

TEST_F(AtspiClientTest, AHugeApplicationDelaysNoReadOfAnother) {
    using namespace test;
    const auto huge = startPeerProcess(200'000);
    ASSERT_TRUE(huge);
    serve({node({}, {1}), node(shownAnd({kActive}), {2}),
           field(shownAnd({kFocused}), QStringLiteral("sane"))});
    AtspiClient& reader = client();

    const auto started = Clock::now();
    const Read hugeRead = read(reader, huge->processId());
    EXPECT_LT(Clock::now() - started, 6s);
    EXPECT_EQ(hugeRead.text, std::nullopt);
    const Read sane = read(reader);
    EXPECT_EQ(sane.call, AtspiClient::Call::finished);
    EXPECT_EQ(sane.text, QStringLiteral("sane"));
}

// The process's resident memory and its peak since the last reset, in bytes; none where
// the kernel does not tell.
struct Resident {
    std::int64_t now = 0;
    std::int64_t peak = 0;
};

std::optional<Resident> resident() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    Resident r;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const auto kilobytes = [&line] {
            return line.simplified().split(' ').value(1).toLongLong();
        };
        if (line.startsWith("VmRSS:")) {
            r.now = kilobytes() * 1024;
        } else if (line.startsWith("VmHWM:")) {
            r.peak = kilobytes() * 1024;
        }
    }
    return r.now > 0 && r.peak > 0 ? std::optional<Resident>(r) : std::nullopt;
}

bool resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// An application that answers a read of a few characters with far more: what the read
// returns is no longer than what it asked for, and the reply costs no memory of its size.
// A reply the reader refused leaves it reading other applications as before.
TEST_F(AtspiClientTest, AReplyFarLongerThanAskedIsCutOrRefused) {
    using namespace test;
    AtspiNode chatty = field(shownAnd({kFocused}), QStringLiteral("field"));
    chatty.oversizedText = 1000;
    AtspiPeer& app = serve({node({}, {1}), node(shownAnd({kActive}), {2}), chatty});
    AtspiClient::Options options;
    // Time enough for a large reply on a loaded machine: a timeout must not pass for a bound.
    options.callTimeout = 30s;
    options.messageTimeout = 20s;
    AtspiClient& reader = client(options);

    const auto spanOf = [&reader](std::optional<std::int64_t> pid, std::int64_t start,
                                  std::int64_t end) {
        auto span = std::make_shared<std::optional<AccessibleTextSpan>>();
        const auto call = reader.withFocusedElement(
            pid, AtspiClient::Kind::read, [span, start, end](AtspiClient::Element& element) {
                *span = element.span(start, end);
            });
        EXPECT_EQ(call, AtspiClient::Call::finished);
        return *span;
    };
    const auto withinAsked = [](const std::optional<AccessibleTextSpan>& span, qsizetype asked) {
        return !span || span->text.toUcs4().size() <= asked;
    };

    // A little more than asked, within what a reply may carry: cut to what was asked.
    const auto cut = spanOf(getpid(), 0, 10);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->text.toStdString(), std::string(10, 'x'));
    EXPECT_TRUE(withinAsked(spanOf(getpid(), 3, 3), 0));
    // The whole text asks for everything there is.
    EXPECT_EQ(read(reader).text.value_or(QString()).size(), 1000);

    // 32 MB for 10 characters, from an application of its own process, so that only the
    // reader's memory is measured.
    constexpr qint64 kHuge = 32LL * 1024 * 1024;
    const auto huge = startPeerProcess(0, kHuge);
    ASSERT_TRUE(huge);
    registry_->setApplications({extraApplications_.front(), app.uniqueName()});
    const bool peakKnown = resetPeakResident();
    const auto before = resident();
    const auto asked = Clock::now();
    const auto answered = spanOf(huge->processId(), 0, 10);
    const auto took = Clock::now() - asked;
    const auto after = resident();
    std::cout << "the read answered in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms"
              << std::endl;
    EXPECT_TRUE(withinAsked(answered, 10))
        << "took " << (answered ? answered->text.size() : 0) << " characters";
    if (peakKnown && before && after) {
        const std::int64_t growth = after->peak - before->now;
        std::cout << "resident peak during the read: +" << growth / (1024 * 1024) << " MB"
                  << std::endl;
        EXPECT_LT(growth, 16LL * 1024 * 1024);
    } else {
        std::cout << "peak resident memory not measurable here" << std::endl;
    }
    // Other applications, and this one's sane reads, are read as before.
    EXPECT_EQ(read(reader).text.value_or(QString()).size(), 1000);
    EXPECT_TRUE(withinAsked(spanOf(getpid(), 0, 5), 5));
}

TEST_F(AtspiClientTest, ATaskWhoseCallerGaveUpIsDroppedBeforeItStarts) {
    serve({node({}, {1})});
    AtspiClient::Options options;
    options.callTimeout = 300ms;
    AtspiClient& reader = client(options);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    auto slowStarted = std::make_shared<std::atomic<bool>>(false);
    auto slow = std::async(std::launch::async, [&] {
        return reader.withFocusedElement(std::nullopt, AtspiClient::Kind::read,
                                         [slowStarted](AtspiClient::Element&) {
                                             *slowStarted = true;
                                             std::this_thread::sleep_for(900ms);
                                         });
    });
    // The write must queue behind the slow read, however late a loaded machine starts it.
    ASSERT_TRUE(test::waitUntil([&] { return slowStarted->load(); }, 5s));
    EXPECT_EQ(reader.withFocusedElement(std::nullopt, AtspiClient::Kind::write,
                                        [ran](AtspiClient::Element&) { *ran = true; }),
              AtspiClient::Call::timedOut);
    EXPECT_EQ(slow.get(), AtspiClient::Call::timedOut);
    std::this_thread::sleep_for(1200ms);
    EXPECT_FALSE(*ran);
    EXPECT_EQ(reader.withFocusedElement(std::nullopt, AtspiClient::Kind::write,
                                        [ran](AtspiClient::Element&) { *ran = true; }),
              AtspiClient::Call::finished);
    EXPECT_TRUE(*ran);
}

}  // namespace
}  // namespace halvoro
