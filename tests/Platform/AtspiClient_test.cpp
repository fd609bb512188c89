// The accessibility reader against fake applications on a private bus: how it finds the
// field in the trees real toolkits build, what it reads, and how it behaves when an
// application or the bus itself stops answering.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QProcess>
#include <chrono>
#include <csignal>

#include "AtspiPeer.h"
#include "Platform/AccessibilityBusStatus.h"
#include "Platform/AtspiClient.h"
#include "support/ServiceProcess.h"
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
    Read read(AtspiClient& reader, std::optional<std::int64_t> pid = getpid()) {
        auto result = std::make_shared<Read>();
        result->call = reader.withFocusedElement(pid, AtspiClient::Kind::read,
                                                 [result](AtspiClient::Element& element) {
                                                     result->text = element.text();
                                                     result->length = element.length();
                                                     result->selected = element.selectedText();
                                                 });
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
    EXPECT_LE(app.calls(QStringLiteral("GetText")), 1);

    app.change([](std::vector<AtspiNode>& nodes) { nodes[2].text = QString(100'000, u'x'); });
    app.resetCalls();
    const auto longLength = readLength();
    ASSERT_TRUE(longLength);
    EXPECT_EQ(longLength->characters, 100'000);
    EXPECT_EQ(app.calls(QStringLiteral("GetText")), 0);

    // A text reply of another type is unreadable, not an empty text.
    app.change([](std::vector<AtspiNode>& nodes) { nodes[2].textOfWrongType = true; });
    const Read wrong = read(reader);
    EXPECT_EQ(wrong.call, AtspiClient::Call::finished);
    EXPECT_EQ(wrong.text, std::nullopt);
    EXPECT_EQ(wrong.selected, std::nullopt);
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
    QProcess huge;
    huge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    huge.start(QStringLiteral(ATSPI_PEER), {bus_->address(), QStringLiteral("200000")});
    ASSERT_TRUE(huge.waitForStarted(5000));
    ASSERT_TRUE(test::waitUntil([&] { return huge.canReadLine(); }, 30s));
    extraApplications_ = {QString::fromUtf8(huge.readLine()).trimmed()};
    serve({node({}, {1}), node(shownAnd({kActive}), {2}),
           field(shownAnd({kFocused}), QStringLiteral("sane"))});
    AtspiClient& reader = client();

    const auto started = Clock::now();
    const Read hugeRead = read(reader, huge.processId());
    EXPECT_LT(Clock::now() - started, 6s);
    EXPECT_EQ(hugeRead.text, std::nullopt);
    const Read sane = read(reader);
    EXPECT_EQ(sane.call, AtspiClient::Call::finished);
    EXPECT_EQ(sane.text, QStringLiteral("sane"));

    huge.closeWriteChannel();
    stopProcess(huge);
}

TEST_F(AtspiClientTest, ATaskWhoseCallerGaveUpIsDroppedBeforeItStarts) {
    serve({node({}, {1})});
    AtspiClient::Options options;
    options.callTimeout = 300ms;
    AtspiClient& reader = client(options);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    auto slow = std::async(std::launch::async, [&] {
        return reader.withFocusedElement(
            std::nullopt, AtspiClient::Kind::read,
            [](AtspiClient::Element&) { std::this_thread::sleep_for(900ms); });
    });
    std::this_thread::sleep_for(50ms);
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
