// The floating panels on an X display with a window manager (openbox) and a focused
// application: nothing the user does with a panel may take the keyboard focus from it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <memory>

#include "InjectionDesktop.h"
#include "support/TestUtil.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace halvoro {
namespace {

using namespace std::chrono_literals;

// One X display, one openbox process, the target application's window and one panel host process
// are shared by every test. SetUpTestSuite builds them in order, each step needing the one before.
// When the openbox, target or host step fails, it records the reason in why_ and returns, leaving
// the later members null or None. SetUp then skips each test while why_ is set.
class FloatingPanelsX11Test : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!test::haveProgram("openbox")) {
            why_ = "openbox is not installed (scripts/bootstrap)";
            return;
        }
        desktop_ = test::InjectionDesktop::start(&why_).release();
        if (!desktop_) {
            return;
        }
        // A null name opens the display given by the DISPLAY environment variable.
        display_ = XOpenDisplay(nullptr);
        windowManager_ = new QProcess;
        windowManager_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        windowManager_->start("openbox", {"--sm-disable"});
        // An EWMH window manager sets _NET_SUPPORTING_WM_CHECK on the root window. Polling for it
        // for up to 10 s shows that openbox is managing the display before the target is looked
        // for.
        if (!test::waitUntil(
                [] {
                    return property(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK") !=
                           None;
                },
                10s)) {
            why_ = "openbox did not come up";
            return;
        }
        target_ = findTarget();
        if (target_ == None) {
            why_ = "the target application's window was not found";
            return;
        }
        // The target fills the screen, so the panels float over it.
        XMoveResizeWindow(display_, target_, 0, 0, 1280, 800);
        // The target is made active before the host starts, so the panels appear over an
        // application that already holds the focus.
        activateTarget();

        host_ = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Forcing Qt's xcb platform makes the host's panels real X windows on this display, where
        // XTest input and focus queries reach them.
        env.insert("QT_QPA_PLATFORM", "xcb");
        host_->setProcessEnvironment(env);
        host_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Appends each complete stdout line, trimmed, to hostLines_. A partial line stays buffered
        // until its newline arrives.
        QObject::connect(host_, &QProcess::readyReadStandardOutput, [] {
            while (host_->canReadLine()) {
                hostLines_ << host_->readLine().trimmed();
            }
        });
        host_->start(PANEL_HOST_APP, {});
        // The host prints "ready" once it takes commands. The wait allows 20 s, longer than the
        // other waits.
        if (!test::waitUntil([] { return hostLines_.contains("ready"); }, 20s)) {
            why_ = "the panel host did not start";
        }
    }

    // The host is stopped before the window manager, then the display is closed and the desktop
    // deleted last. Each process gets 3 s to end on terminate before it is killed. Null members
    // are skipped, so a partly finished setup tears down too.
    static void TearDownTestSuite() {
        for (QProcess* process : {host_, windowManager_}) {
            if (process) {
                process->closeWriteChannel();
                process->terminate();
                if (!process->waitForFinished(3000)) {
                    process->kill();
                    process->waitForFinished(1000);
                }
                delete process;
            }
        }
        host_ = windowManager_ = nullptr;
        if (display_) {
            XCloseDisplay(display_);
            display_ = nullptr;
        }
        delete desktop_;
        desktop_ = nullptr;
    }

    // Every test starts with the target active and focused. Any change in focus seen later is then
    // caused by that test's panel gestures and not by an earlier test.
    void SetUp() override {
        if (!why_.isEmpty()) {
            GTEST_SKIP() << why_.toStdString();
        }
        activateTarget();
        ASSERT_TRUE(focusOnTarget());
    }

    // --- X helpers ---

    static Window property(Window window, const char* name) {
        const Atom atom = XInternAtom(display_, name, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        Window result = None;
        // Asks for at most one 32-bit item of any type. The result is None unless exactly one such
        // item came back, as for _NET_ACTIVE_WINDOW holding one window id.
        if (XGetWindowProperty(display_, window, atom, 0, 1, False, AnyPropertyType, &type, &format,
                               &count, &remaining, &data) == Success &&
            data && count == 1 && format == 32) {
            // Xlib returns format-32 property data as an array of long even on 64-bit systems, so
            // it is read as unsigned long.
            result = *reinterpret_cast<unsigned long*>(data);
        }
        // The returned buffer is freed whenever one came back, including when its shape did not
        // match.
        if (data) {
            XFree(data);
        }
        return result;
    }

    // Polls _NET_CLIENT_LIST for up to 10 s for a managed window whose WM_CLASS resource name is
    // "injector_target_app". It returns None on timeout, and the last match in the list if there
    // are several.
    static Window findTarget() {
        Window found = None;
        test::waitUntil(
            [&] {
                const Atom list = XInternAtom(display_, "_NET_CLIENT_LIST", False);
                Atom type = None;
                int format = 0;
                unsigned long count = 0, remaining = 0;
                unsigned char* data = nullptr;
                // Reads up to 1024 window ids from the root's client list.
                if (XGetWindowProperty(display_, DefaultRootWindow(display_), list, 0, 1024, False,
                                       XA_WINDOW, &type, &format, &count, &remaining,
                                       &data) != Success ||
                    !data) {
                    return false;
                }
                const auto* windows = reinterpret_cast<unsigned long*>(data);
                for (unsigned long i = 0; i < count; ++i) {
                    XClassHint hint{};
                    if (XGetClassHint(display_, windows[i], &hint)) {
                        if (QByteArray(hint.res_name) == "injector_target_app") {
                            found = windows[i];
                        }
                        // XGetClassHint allocates both strings, so both are freed for every window
                        // that had a class hint.
                        XFree(hint.res_name);
                        XFree(hint.res_class);
                    }
                }
                XFree(data);
                return found != None;
            },
            10s);
        return found;
    }

    // Sends the EWMH activation request to the root window with the substructure masks, which is
    // how the window manager receives client messages.
    static void activateTarget() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target_;
        event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // from a pager: obey without focus-stealing checks
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, DefaultRootWindow(display_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(display_, False);
        // The outcome of this wait is not checked here; SetUp's assertion on focusOnTarget catches
        // an activation that did not happen. The 100 ms after it lets focus settle.
        test::waitUntil([] { return activeWindow() == target_; }, 5s);
        test::spin(100ms);
    }

    static Window activeWindow() {
        return property(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW");
    }

    // The input focus is the target's window or one inside it.
    static bool focusOnTarget() {
        // Walks up the window tree from the X input focus until it meets the target. It returns
        // false at None, PointerRoot, the root or a failed query. The window manager must also
        // name the target as active, so both views of the focus have to agree.
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        while (focus != None && focus != PointerRoot && focus != DefaultRootWindow(display_)) {
            if (focus == target_) {
                return activeWindow() == target_;
            }
            Window root = None, parent = None, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display_, focus, &root, &parent, &children, &count)) {
                return false;
            }
            if (children) {
                XFree(children);
            }
            focus = parent;
        }
        return false;
    }

    // The top-level window (a child of the root) that takes pointer input at a point.
    static Window topLevelAt(int x, int y) {
        // Moves the real pointer to the point, then asks the server which child of the root lies
        // under it. That child is a window-manager frame or an override-redirect panel, and None
        // over the bare root. A region that takes no input lets the query fall through to the
        // window below.
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XSync(display_, False);
        test::spin(50ms);
        Window root = None, child = None;
        int rootX = 0, rootY = 0, winX = 0, winY = 0;
        unsigned int mask = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &winX,
                      &winY, &mask);
        return child;
    }

    // The child of the root that holds `window` (its frame when the manager reparented it).
    static Window topLevelOf(Window window) {
        // Climbs parents until the parent is the root, so the result can be compared with
        // topLevelAt's frame. It returns None if a query fails.
        for (;;) {
            Window root = None, parent = None, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display_, window, &root, &parent, &children, &count)) {
                return None;
            }
            if (children) {
                XFree(children);
            }
            if (parent == root) {
                return window;
            }
            window = parent;
        }
    }

    // Screen -1 tells XTest to use the pointer's current screen.
    static void moveTo(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XSync(display_, False);
        test::spin(30ms);
    }

    // Presses and releases button 1 at the point, holding for 60 ms and then allowing 250 ms for
    // the panels to react.
    static void click(int x, int y) {
        moveTo(x, y);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XSync(display_, False);
        test::spin(60ms);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
        test::spin(250ms);
    }

    // Presses at `from`, pauses, then moves in 12 equal rounded steps and releases. For example,
    // from (0,0) to (120,80) the first step lands at (10,7) and the twelfth at exactly (120,80).
    static void drag(QPoint from, QPoint to) {
        moveTo(from.x(), from.y());
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XSync(display_, False);
        test::spin(150ms);
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i) {
            const QPoint p = from + (to - from) * i / kSteps;
            moveTo(p.x(), p.y());
        }
        test::spin(100ms);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
        test::spin(300ms);
    }

    static void type(const char* text) {
        for (const char* c = text; *c; ++c) {
            // Uses each character's code directly as its keysym and sends no modifiers, which
            // suits lowercase letters such as those in "ok".
            const KeyCode code = XKeysymToKeycode(display_, static_cast<KeySym>(*c));
            XTestFakeKeyEvent(display_, code, True, CurrentTime);
            XTestFakeKeyEvent(display_, code, False, CurrentTime);
        }
        XSync(display_, False);
    }

    // --- host helpers ---

    static void send(const QByteArray& command) {
        // The host reads one command per line, hence the newline. The 250 ms after writing lets it
        // act before the test looks at focus or output.
        host_->write(command + "\n");
        host_->waitForBytesWritten(1000);
        test::spin(250ms);
    }

    // Waits up to 5 s for an exact line. Lines stay in hostLines_ until it is cleared, so output
    // from before the call also counts.
    static bool saw(const QByteArray& line) {
        return test::waitUntil([&] { return hostLines_.contains(line); }, 5s);
    }

    static QList<QByteArray> linesStartingWith(const QByteArray& prefix) {
        QList<QByteArray> found;
        for (const QByteArray& line : hostLines_) {
            if (line.startsWith(prefix)) {
                found << line;
            }
        }
        return found;
    }

    // The numbers of the host's answer to "where <what>", in printed order.
    static QList<int> where(const QByteArray& what) {
        // Clears the collected output so that only this answer's line is matched. It then keeps
        // every word that parses as an integer, in order. For instance, "where indicator 10 20 300
        // 60" yields [10, 20, 300, 60]. It returns an empty list if no answer arrives within 5 s.
        hostLines_.clear();
        send("where " + what);
        QList<int> numbers;
        test::waitUntil([&] { return !linesStartingWith("where " + what).isEmpty(); }, 5s);
        const auto lines = linesStartingWith("where " + what);
        if (lines.isEmpty()) {
            return numbers;
        }
        for (const QByteArray& word : lines.first().split(' ')) {
            bool ok = false;
            const int value = word.toInt(&ok);
            if (ok) {
                numbers << value;
            }
        }
        return numbers;
    }

    static QByteArray clipboard() {
        // The reply's second space-separated word is base64-decoded. A missing reply or word gives
        // an empty array.
        const auto reply = desktop_->ask("dump", "clip");
        if (!reply) {
            return {};
        }
        return QByteArray::fromBase64(reply->split(' ').value(1));
    }

    // An empty why_ means the suite set up fully; otherwise it holds the reason every test is
    // skipped.
    static inline QString why_;
    static inline test::InjectionDesktop* desktop_ = nullptr;
    static inline Display* display_ = nullptr;
    static inline QProcess* windowManager_ = nullptr;
    static inline QProcess* host_ = nullptr;
    static inline Window target_ = None;
    // Every line the host printed since it was last cleared, in arrival order.
    static inline QList<QByteArray> hostLines_;
};

TEST_F(FloatingPanelsX11Test, IndicatorButtonsAndMarginLeaveTheFocus) {
    send("indicator recording");
    // The indicator's 12 numbers are its window rectangle, the pill's rectangle, the cancel
    // button's point and the finish button's point.
    const QList<int> w = where("indicator");
    ASSERT_EQ(w.size(), 12);
    const QRect window(w[0], w[1], w[2], w[3]);
    const QRect pill(w[4], w[5], w[6], w[7]);
    EXPECT_TRUE(focusOnTarget());

    // The pill takes the pointer; the transparent margin lets it through to the target.
    const Window onPill = topLevelAt(pill.center().x(), pill.center().y());
    // A point 4 px inside the window's top-left corner lies in the transparent margin outside the
    // pill. The pointer there must reach the target's frame, which is why the check goes through
    // topLevelOf.
    const Window inMargin = topLevelAt(window.left() + 4, window.top() + 4);
    EXPECT_NE(onPill, inMargin);
    EXPECT_EQ(inMargin, topLevelOf(target_));
    click(window.left() + 4, window.top() + 4);
    EXPECT_TRUE(focusOnTarget());

    click(w[8], w[9]);
    EXPECT_TRUE(saw("cancel"));
    EXPECT_TRUE(focusOnTarget());
    click(w[10], w[11]);
    EXPECT_TRUE(saw("finish"));
    EXPECT_TRUE(focusOnTarget());
    // A notice replacing the indicator's content must not take the focus either.
    send("indicator notice Copied");
    EXPECT_TRUE(focusOnTarget());
    // Hidden again so later tests start without the indicator.
    send("indicator hidden");
}

TEST_F(FloatingPanelsX11Test, AnswerPanelKeepsTheFocusThroughEveryGesture) {
    hostLines_.clear();
    send("answer begin What is a haiku?");
    EXPECT_TRUE(focusOnTarget());
    // Tokens are separated by "|". The expected clipboard text below shows the markdown emphasis
    // dropped and each "- " item turned into a bullet line.
    send("answer tokens A **short**| poem in *three* lines.|\\n- five|\\n- seven|\\n- five");
    send("answer finish");
    EXPECT_TRUE(focusOnTarget());
    QList<int> w = where("answer");
    // The answer's 17 numbers are the window rectangle, then points for Copy, Insert, Close and
    // the question's copy icon, then the text rectangle, then the count of selected characters.
    ASSERT_EQ(w.size(), 17);
    const QRect window(w[0], w[1], w[2], w[3]);

    click(w[4], w[5]);  // Copy
    EXPECT_TRUE(focusOnTarget());
    EXPECT_EQ(clipboard(),
              QByteArray("A short poem in three lines.\n\u2022 five\n\u2022 seven\n\u2022 five"));
    click(w[10], w[11]);  // the question's copy icon
    EXPECT_TRUE(focusOnTarget());
    EXPECT_EQ(clipboard(), QByteArray("What is a haiku?"));

    // Selecting answer text with the mouse.
    const QRect text(w[12], w[13], w[14], w[15]);
    // Drags 148 px along the first text line, 8 px below the text's top. The selection count must
    // then exceed 5, and value(16) reads 0 if the number is missing.
    drag(text.topLeft() + QPoint(2, 8), text.topLeft() + QPoint(150, 8));
    EXPECT_TRUE(focusOnTarget());
    EXPECT_GT(where("answer").value(16), 5);  // characters selected

    // Dragging the background moves the panel.
    drag(window.topLeft() + QPoint(40, 30), window.topLeft() + QPoint(160, 110));
    // A background drag of (120, 80) must move the window by the same amount, within 12 px.
    EXPECT_TRUE(focusOnTarget());
    w = where("answer");
    ASSERT_EQ(w.size(), 17);
    EXPECT_NEAR(w[0], window.left() + 120, 12);
    EXPECT_NEAR(w[1], window.top() + 80, 12);
    const QRect moved(w[0], w[1], w[2], w[3]);

    // Resizing from the right edge saves the size once, when the gesture ends.
    hostLines_.clear();
    // Drags from 1 px inside the right edge to 150 px beyond it. The width must grow by over 100,
    // and the extra 1 s shows whether a late second save appears.
    drag(QPoint(moved.right() - 1, moved.center().y()),
         QPoint(moved.right() + 150, moved.center().y()));
    test::spin(1s);
    EXPECT_TRUE(focusOnTarget());
    // Taken before where(), because where() clears the collected lines.
    const auto saved = linesStartingWith("saved ");
    w = where("answer");
    ASSERT_EQ(w.size(), 17);
    EXPECT_GT(w[2], moved.width() + 100);
    ASSERT_EQ(saved.size(), 1);
    // Exactly one save reports the final width and height.
    EXPECT_EQ(saved.first(), "saved " + QByteArray::number(w[2]) + ' ' + QByteArray::number(w[3]));

    hostLines_.clear();
    click(w[6], w[7]);  // Insert
    // The host reports Insert as "insert " followed by the base64 of the plain answer text.
    EXPECT_TRUE(
        saw("insert " +
            QByteArray("A short poem in three lines.\n\u2022 five\n\u2022 seven\n\u2022 five")
                .toBase64()));
    EXPECT_TRUE(focusOnTarget());

    // An error answer is followed by a fresh question, so Close is clicked on a panel that went
    // through both.
    send("answer begin Again?");
    send("answer error The assistant is unavailable.");
    send("answer begin Once more?");
    send("answer tokens Fine.");
    send("answer finish");
    w = where("answer");
    click(w[8], w[9]);  // Close
    EXPECT_TRUE(saw("close"));
    EXPECT_TRUE(focusOnTarget());
}

TEST_F(FloatingPanelsX11Test, SuggestionButtonsLeaveTheFocus) {
    send("suggest");
    EXPECT_TRUE(focusOnTarget());
    // The suggestion's 8 numbers are its window rectangle, then the "Not now" point and the "Add"
    // point.
    QList<int> w = where("suggestion");
    ASSERT_EQ(w.size(), 8);
    click(w[4], w[5]);  // Not now
    EXPECT_TRUE(focusOnTarget());
    // where() cleared the output just before the click, so any "add" here could only have come
    // from "Not now".
    EXPECT_FALSE(hostLines_.contains("add"));
    // "Not now" dismissed the suggestion, so it is shown again before Add is tried.
    send("suggest");
    w = where("suggestion");
    ASSERT_EQ(w.size(), 8);
    click(w[6], w[7]);  // Add
    EXPECT_TRUE(saw("add"));
    EXPECT_TRUE(focusOnTarget());
}

TEST_F(FloatingPanelsX11Test, KeysTypedAfterwardsLandInTheTarget) {
    // All three panels are open while the keys are typed, and the target's field must still
    // receive them.
    send("indicator recording");
    send("answer begin Typing?");
    send("suggest");
    desktop_->clearField();
    type("ok");
    EXPECT_TRUE(desktop_->waitForField("ok"));
    // The indicator is hidden and the answer finished so the panels do not carry into later tests.
    send("indicator hidden");
    send("answer finish");
}

}  // namespace
}  // namespace halvoro
