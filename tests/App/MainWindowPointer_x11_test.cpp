// The main window under the real window manager: opened from the tray menu, clicked by
// the pointer (XTest) where each control is drawn on the screen. The control's place is
// read twice: the window's client area from the X server, the control's offset inside the
// window from the accessibility tree; a click there must reach that control.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRect>
#include <functional>

#include "Auth/KeychainSessionStorage.h"
#include "DictationDesktopTest.h"
#include "support/AtspiTree.h"
#include "support/TestUtil.h"

// After Qt: Xlib defines Status and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atspi/atspi.h>

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::describe;
using test::find;
using test::findApplication;
using test::hasState;
using test::nameOf;
using test::Node;
using test::waitUntil;

// The node's box in screen coordinates as the app computes them.
QRect extents(AtspiAccessible* node) {
    AtspiComponent* component = atspi_accessible_get_component_iface(node);
    if (component == nullptr) {
        return {};
    }
    AtspiRect* box = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
    g_object_unref(component);
    if (box == nullptr) {
        return {};
    }
    const QRect rect(box->x, box->y, box->width, box->height);
    g_free(box);
    return rect;
}

// Where the X server has the window's client area, on the root window.
QRect clientArea(const QString& window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return {};
    }
    const auto id = static_cast<Window>(window.toULong());
    QRect area;
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XGetWindowAttributes(display, id, &attributes) &&
        XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
        area = QRect(x, y, attributes.width, attributes.height);
    }
    XCloseDisplay(display);
    return area;
}

// The screen's work area as the window manager publishes it (_NET_WORKAREA).
QRect workArea() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return {};
    }
    QRect area;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_WORKAREA", False), 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && count >= 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        area = QRect(static_cast<int>(values[0]), static_cast<int>(values[1]),
                     static_cast<int>(values[2]), static_cast<int>(values[3]));
    }
    if (data != nullptr) {
        XFree(data);
    }
    XCloseDisplay(display);
    return area;
}

// The frame the window manager drew around the window (_NET_FRAME_EXTENTS): left, right,
// top, bottom.
QList<int> frameExtents(const QString& window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return {};
    }
    QList<int> extents;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, static_cast<Window>(window.toULong()),
                           XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        extents = {static_cast<int>(values[0]), static_cast<int>(values[1]),
                   static_cast<int>(values[2]), static_cast<int>(values[3])};
    }
    if (data != nullptr) {
        XFree(data);
    }
    XCloseDisplay(display);
    return extents;
}

// The first mapped window whose name matches `name`, as xdotool names windows.
QString visibleWindow(const QString& name) {
    QProcess tool;
    tool.start("xdotool", {"search", "--onlyvisible", "--name", name});
    tool.waitForFinished(5000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed().section('\n', 0, 0);
}

// The size of the icon the window carries for the taskbar and title bar (_NET_WM_ICON);
// 0 for none.
unsigned long iconSize(const QString& window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 0;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, static_cast<Window>(window.toULong()),
                       XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False, XA_CARDINAL, &type,
                       &format, &count, &after, &data);
    unsigned long width = 0;
    if (data != nullptr && count == 2) {
        width = reinterpret_cast<const unsigned long*>(data)[0];
    }
    if (data != nullptr) {
        XFree(data);
    }
    XCloseDisplay(display);
    return width;
}

class MainWindowPointerTest;

struct PointerCase {
    const char* name;
    std::function<void(MainWindowPointerTest&)> arrange;
    bool signedOut = false;  // the window shows the sign-in screens
};

class MainWindowPointerTest : public test::DictationDesktopTest,
                              public testing::WithParamInterface<PointerCase> {
  protected:
    static void SetUpTestSuite() {
        if (startDesktop("1366x768x24")) {
            accessibility = atspi_init() >= 0;
        }
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DictationDesktopTest::SetUp());
        ASSERT_TRUE(accessibility);
        app.setEnvironment("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }

  public:
    // The app's node and its main window's X id, once both are there.
    void openMainWindow() {
        ASSERT_TRUE(app.clickMenuEntry("Open Halvoro")) << app.output().toStdString();
        ASSERT_TRUE(
            waitUntil([&] { return !(window = visibleWindow("^Halvoro$")).isEmpty(); }, 10s))
            << app.output().toStdString();
        ASSERT_TRUE(
            waitUntil([&] { return (root = findApplication(app.processId())) != nullptr; }, 20s));
        test::spin(500ms);
    }

    // The app's top-level window named `name`.
    Node topLevel(const QString& name) {
        const gint count = atspi_accessible_get_child_count(root.get(), nullptr);
        for (gint i = 0; i < count; ++i) {
            Node child(atspi_accessible_get_child_at_index(root.get(), i, nullptr));
            if (child && nameOf(child.get()) == name) {
                return child;
            }
        }
        return nullptr;
    }

    // Waits for a showing control of `role` named `name`; null after the wait.
    Node control(AtspiRole role, const QString& name) {
        Node found;
        waitUntil([&] { return (found = find(root.get(), role, name)) != nullptr; }, 10s);
        EXPECT_TRUE(found) << name.toStdString() << " is not among\n"
                           << describe(root.get()).toStdString();
        return found;
    }

    // Clicks the middle of `node` where the X server shows it: the window's client area
    // plus the node's offset inside the window.
    void clickOnScreen(AtspiAccessible* node, AtspiAccessible* windowNode) {
        const QRect client = clientArea(window);
        const QRect box = extents(node);
        const QRect believed = extents(windowNode);
        ASSERT_TRUE(client.isValid() && box.isValid() && believed.isValid());
        // The tree speaks in device-independent pixels, the X server in the screen's.
        const qreal scale = static_cast<qreal>(client.width()) / believed.width();
        const QPointF offset = QPointF(box.center() - believed.topLeft()) * scale;
        const QPoint target = client.topLeft() + offset.toPoint();
        ASSERT_TRUE(test::DictationDesktop::xdotool({"mousemove", QString::number(target.x()),
                                                     QString::number(target.y()), "sleep", "0.2",
                                                     "click", "1"}));
        test::spin(400ms);
    }

    void clickThrough();
    void clickThroughSignIn();

    // Clicks the link or button `name` and waits for `shown` to appear.
    void follow(const QString& name, const QString& shown) {
        Node frame = topLevel("Halvoro");
        Node link = control(ATSPI_ROLE_PUSH_BUTTON, name);
        ASSERT_TRUE(frame && link);
        ASSERT_NO_FATAL_FAILURE(clickOnScreen(link.get(), frame.get()));
        Node next;
        ASSERT_TRUE(waitUntil(
            [&] { return (next = find(root.get(), ATSPI_ROLE_PUSH_BUTTON, shown)) != nullptr; },
            3s))
            << "the click missed " << name.toStdString();
    }

    static inline bool accessibility = false;
    QString window;
    Node root;
};

QString descriptionOf(AtspiAccessible* node) {
    gchar* text = atspi_accessible_get_description(node, nullptr);
    QString description = QString::fromUtf8(text ? text : "");
    g_free(text);
    return description;
}

QString textOf(AtspiAccessible* node) {
    AtspiText* text = atspi_accessible_get_text_iface(node);
    if (text == nullptr) {
        return {};
    }
    gchar* chars = atspi_text_get_text(text, 0, -1, nullptr);
    QString value = QString::fromUtf8(chars ? chars : "");
    g_free(chars);
    g_object_unref(text);
    return value;
}

// Clicks a sidebar row, a filter menu and a button of the main window where the X server
// draws them, after `arrange` has done what users do before.
void MainWindowPointerTest::clickThrough() {
    Node frame = topLevel("Halvoro");
    ASSERT_TRUE(frame);

    Node history = control(ATSPI_ROLE_CHECK_BOX, "History");
    ASSERT_TRUE(history);
    ASSERT_NO_FATAL_FAILURE(clickOnScreen(history.get(), frame.get()));
    ASSERT_TRUE(waitUntil([&] { return hasState(history.get(), ATSPI_STATE_CHECKED); }, 3s))
        << "the click missed the History row";

    Node picker = control(ATSPI_ROLE_PUSH_BUTTON, "Time filter");
    ASSERT_TRUE(picker);
    const QString before = descriptionOf(picker.get());
    ASSERT_NO_FATAL_FAILURE(clickOnScreen(picker.get(), frame.get()));
    // Keys choose the second entry in the open menu: only a menu the click opened takes them.
    ASSERT_TRUE(
        test::DictationDesktop::xdotool({"key", "--delay", "80", "Down", "Down", "Return"}));
    ASSERT_TRUE(waitUntil([&] { return descriptionOf(picker.get()) != before; }, 3s))
        << "the click missed the time filter: still " << before.toStdString();

    Node dictionary = control(ATSPI_ROLE_CHECK_BOX, "Dictionary");
    ASSERT_TRUE(dictionary);
    ASSERT_NO_FATAL_FAILURE(clickOnScreen(dictionary.get(), frame.get()));
    // Fields and the Add button sit at the window's foot.
    const auto typeInto = [&](const QString& name, const QString& text) {
        Node field = control(ATSPI_ROLE_TEXT, name);
        ASSERT_TRUE(field);
        ASSERT_NO_FATAL_FAILURE(clickOnScreen(field.get(), frame.get()));
        ASSERT_TRUE(waitUntil([&] { return hasState(field.get(), ATSPI_STATE_FOCUSED); }, 3s))
            << "the click missed the field " << name.toStdString();
        ASSERT_TRUE(test::DictationDesktop::xdotool({"type", "--delay", "40", text}));
        ASSERT_TRUE(waitUntil([&] { return textOf(field.get()) == text; }, 3s));
    };
    ASSERT_NO_FATAL_FAILURE(typeInto("Sounds like", "hal voro"));
    ASSERT_NO_FATAL_FAILURE(typeInto("Spelling", "Halvoro"));
    Node spelling = control(ATSPI_ROLE_TEXT, "Spelling");
    ASSERT_TRUE(spelling);
    Node add = control(ATSPI_ROLE_PUSH_BUTTON, "Add");
    ASSERT_TRUE(add);
    ASSERT_NO_FATAL_FAILURE(clickOnScreen(add.get(), frame.get()));
    // Adding the term empties the form.
    EXPECT_TRUE(waitUntil([&] { return textOf(spelling.get()).isEmpty(); }, 3s))
        << "the click missed the Add button";
}

// What users do between opening the window and clicking in it.
const PointerCase kCases[] = {
    {"OpenedFromTheTrayMenu", [](MainWindowPointerTest&) {}},
    {"MovedByTheWindowManager",
     [](MainWindowPointerTest& test) {
         ASSERT_TRUE(
             test::DictationDesktop::xdotool({"windowmove", "--sync", test.window, "60", "40"}));
         test::spin(500ms);
     }},
    {"AfterCreateAccountOnTheSignInScreen",
     [](MainWindowPointerTest& test) {
         ASSERT_NO_FATAL_FAILURE(test.follow("Create account", "Already have an account? Sign in"));
     },
     true},
    {"ClosedAndOpenedAgain",
     [](MainWindowPointerTest& test) {
         ASSERT_TRUE(test::DictationDesktop::activate(test.window));
         ASSERT_TRUE(test::DictationDesktop::xdotool({"key", "alt+F4"}));
         ASSERT_TRUE(waitUntil([] { return visibleWindow("^Halvoro$").isEmpty(); }, 5s));
         ASSERT_NO_FATAL_FAILURE(test.openMainWindow());
     }},
};

// The sign-in screens: a field, then links that switch the screen.
void MainWindowPointerTest::clickThroughSignIn() {
    Node frame = topLevel("Halvoro");
    Node email = control(ATSPI_ROLE_TEXT, "Email");
    ASSERT_TRUE(frame && email);
    ASSERT_NO_FATAL_FAILURE(clickOnScreen(email.get(), frame.get()));
    ASSERT_TRUE(waitUntil([&] { return hasState(email.get(), ATSPI_STATE_FOCUSED); }, 3s))
        << "the click missed the Email field";
    ASSERT_NO_FATAL_FAILURE(follow("Already have an account? Sign in", "Forgot password?"));
    ASSERT_NO_FATAL_FAILURE(follow("Forgot password?", "Back to sign in"));
}

TEST_P(MainWindowPointerTest, ClicksReachTheControlUnderThePointer) {
    const bool signedOut = GetParam().signedOut;
    if (signedOut) {
        ASSERT_TRUE(KeychainSessionStorage("com.halvoro.Halvoro.auth", "session").clear());
    }
    ASSERT_TRUE(app.launch({}, !signedOut)) << app.output().toStdString();
    ASSERT_NO_FATAL_FAILURE(openMainWindow());
    // The desktop's screen is lower than the window's own height with its frame: it opens
    // smaller, within the work area, centred.
    const QRect work = workArea();
    const QList<int> frame = frameExtents(window);
    ASSERT_TRUE(work.isValid());
    ASSERT_EQ(frame.size(), 4);
    const QRect outer = clientArea(window).adjusted(-frame[0], -frame[2], frame[1], frame[3]);
    EXPECT_TRUE(work.contains(outer))
        << "window at " << outer.x() << "," << outer.y() << " " << outer.width() << "x"
        << outer.height() << " on " << work.width() << "x" << work.height();
    EXPECT_GT(iconSize(window), 0u) << "the window has no icon of its own";
    // Centred, but for the frame the app could only estimate before the window was shown.
    EXPECT_LE(std::abs(outer.center().x() - work.center().x()), 2);
    EXPECT_LE(std::abs(outer.center().y() - work.center().y()), 2);
    ASSERT_NO_FATAL_FAILURE(GetParam().arrange(*this));
    if (signedOut) {
        ASSERT_NO_FATAL_FAILURE(clickThroughSignIn());
    } else {
        ASSERT_NO_FATAL_FAILURE(clickThrough());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MainWindowPointerTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PointerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace halvoro
