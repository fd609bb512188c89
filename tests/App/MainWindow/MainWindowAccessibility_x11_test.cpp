/*
 * Checks what a screen reader gets from each main-window screen over AT-SPI on an X display. The
 * suite starts an Xvfb display, a D-Bus session and an accessibility bus once, then points this
 * process and the child environment at them. For each case, a walk app is run with a screen mode
 * and a language. It is found on the accessibility desktop by its application name and handed to a
 * reader. walk and focused descend its accessible tree collecting role and name pairs, walk for
 * input controls and focused for focused objects, and the tests compare those pairs with the
 * expected names.
 */
#include <gtest/gtest.h>

#include <atspi/atspi.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>

#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

// How long to wait both for the child's "ready" line and for the child to appear on the
// accessibility desktop.
constexpr auto kStartTimeout = std::chrono::seconds(20);

// role holds the AT-SPI role name as text, not the enum value.
struct Found {
    QString role;
    QString name;
};

// Every showing control below `node`: its role and name.
void walk(AtspiAccessible* node, std::vector<Found>& found, int depth = 0) {
    // Past depth 40 the descent stops, which bounds the recursion on a very deep or looping tree.
    if (node == nullptr || depth > 40) {
        return;
    }
    AtspiStateSet* states = atspi_accessible_get_state_set(node);
    // A null state set counts as not showing.
    const bool showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
    if (states) {
        g_object_unref(states);
    }
    // The application (depth 0) and its direct children are descended whatever their state; below
    // them, a node that isn't showing is skipped along with its whole subtree.
    if (!showing && depth > 1) {
        return;
    }
    const AtspiRole role = atspi_accessible_get_role(node, nullptr);
    gchar* name = atspi_accessible_get_name(node, nullptr);
    gchar* roleName = atspi_accessible_get_role_name(node, nullptr);
    // Only these input and item roles are recorded; every other node is only descended through.
    switch (role) {
        case ATSPI_ROLE_PUSH_BUTTON:
        case ATSPI_ROLE_TOGGLE_BUTTON:
        case ATSPI_ROLE_CHECK_BOX:
        case ATSPI_ROLE_RADIO_BUTTON:
        case ATSPI_ROLE_ENTRY:
        case ATSPI_ROLE_PASSWORD_TEXT:
        case ATSPI_ROLE_TEXT:
        case ATSPI_ROLE_LIST_ITEM:
            // A null name or role name becomes an empty string, which the test then reports as a
            // control without a name.
            found.push_back(
                {QString::fromUtf8(roleName ? roleName : ""), QString::fromUtf8(name ? name : "")});
            break;
        default:
            break;
    }
    g_free(name);
    g_free(roleName);
    // Each child comes back with a reference this function owns, released once its subtree has
    // been walked.
    const gint children = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < children; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        walk(child, found, depth + 1);
        if (child) {
            g_object_unref(child);
        }
    }
}

// Returns the first application on the desktop whose name equals `name` exactly, with a reference
// the caller must release, or null when none matches; the references of non-matching children are
// dropped here.
AtspiAccessible* findApplication(const char* name) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    AtspiAccessible* match = nullptr;
    const gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < count && !match; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        gchar* appName = app ? atspi_accessible_get_name(app, nullptr) : nullptr;
        if (appName && QString::fromUtf8(appName) == QLatin1String(name)) {
            match = app;
        } else if (app) {
            g_object_unref(app);
        }
        g_free(appName);
    }
    g_object_unref(desktop);
    return match;
}

// Each screen in a child process on a private X server with the accessibility bus, read as
// a screen reader reads it.
class MainWindowAccessibility : public testing::Test {
  protected:
    // One desktop and one accessibility bus for the whole suite: the client library of
    // the bus is set up once per process.
    static void SetUpTestSuite() {
        // A missing program is recorded instead of failed, so SetUp skips every test and gives the
        // reason.
        for (const char* program : {"Xvfb", "dbus-daemon"}) {
            if (!test::haveProgram(program)) {
                missing_ = QString::fromLatin1(program) + QStringLiteral(" is not installed");
                return;
            }
        }
        xvfb_ = test::XvfbServer::start();
        // A server that fails to start leaves its pointer null, and SetUp's assertions then fail
        // each test.
        if (xvfb_ == nullptr) {
            return;
        }
        // Set before the buses start and before env_ is copied, so the buses, the AT-SPI client
        // and the child apps all use this display.
        qputenv("DISPLAY", xvfb_->display().toUtf8());
        bus_ = test::DbusSession::start();
        if (bus_ == nullptr) {
            return;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->address().toUtf8());
        // Cleared so that neither an outer accessibility bus address nor a disabled bridge carries
        // into this session; the accessibility bus is then found through the session bus just
        // started.
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qunsetenv("NO_AT_BRIDGE");

        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "xcb");
        // Makes Qt in the child expose its accessibility tree without waiting for an assistive
        // tool to ask for it.
        env_.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        accessibilityBus_ = test::AccessibilityBus::start(env_);
        // atspi_init is called only once the accessibility bus is up, and only a return of 0
        // counts as ready.
        atspiUp_ = accessibilityBus_ != nullptr && atspi_init() == 0;
    }

    static void TearDownTestSuite() {
        if (atspiUp_) {
            // atspi_exit runs only after a successful init; the buses are then stopped in the
            // reverse order of their start.
            atspi_exit();
        }
        accessibilityBus_.reset();
        bus_.reset();
        xvfb_.reset();
    }

    void SetUp() override {
        if (!missing_.isEmpty()) {
            GTEST_SKIP() << missing_.toStdString();
        }
        ASSERT_NE(xvfb_, nullptr);
        ASSERT_NE(bus_, nullptr);
        ASSERT_NE(accessibilityBus_, nullptr) << "the accessibility bus did not come up";
        ASSERT_TRUE(atspiUp_);
    }

    // Runs the walk app on `mode` and hands its accessible application to `read`.
    void readScreen(const char* mode, const char* language,
                    const std::function<void(AtspiAccessible*)>& read) {
        QProcess app;
        app.setProcessEnvironment(env_);
        app.setProcessChannelMode(QProcess::SeparateChannels);
        // The walk app takes the screen mode and the language as its two arguments.
        app.start(HALVORO_WALK_APP, {mode, language});
        // Polls the child's output until it prints "ready".
        ASSERT_TRUE(test::waitUntil([&] { return app.readAllStandardOutput().contains("ready"); },
                                    kStartTimeout));
        AtspiAccessible* target = nullptr;
        // The app can appear on the desktop after it prints "ready", so the lookup is retried
        // until it is found.
        ASSERT_TRUE(test::waitUntil(
            [&] { return (target = findApplication("mainwindow_walk_app")) != nullptr; },
            kStartTimeout));
        read(target);
        // Releases the reference that findApplication handed over.
        g_object_unref(target);
        app.closeWriteChannel();
        test::stopProcess(app);
    }

  private:
    static inline QString missing_;
    static inline std::unique_ptr<test::XvfbServer> xvfb_;
    static inline std::unique_ptr<test::DbusSession> bus_;
    static inline QProcessEnvironment env_;
    static inline std::unique_ptr<test::AccessibilityBus> accessibilityBus_;
    static inline bool atspiUp_ = false;
};

// Every focused object below `node`: its role and name.
void focused(AtspiAccessible* node, std::vector<Found>& found, int depth = 0) {
    if (node == nullptr || depth > 40) {
        return;
    }
    AtspiStateSet* states = atspi_accessible_get_state_set(node);
    const bool showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
    const bool hasFocus = states && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    if (states) {
        g_object_unref(states);
    }
    if (!showing && depth > 1) {
        return;
    }
    if (hasFocus) {
        gchar* name = atspi_accessible_get_name(node, nullptr);
        gchar* roleName = atspi_accessible_get_role_name(node, nullptr);
        found.push_back(
            {QString::fromUtf8(roleName ? roleName : ""), QString::fromUtf8(name ? name : "")});
        g_free(name);
        g_free(roleName);
    }
    const gint children = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < children; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        focused(child, found, depth + 1);
        if (child) {
            g_object_unref(child);
        }
    }
}

// Walks each screen as a screen reader would: every control must have a name.
TEST_F(MainWindowAccessibility, EveryControlHasAName) {
    // The language defaults to English; entries with another language check translated names.
    struct Screen {
        const char* mode;
        QStringList mustFind;
        const char* language = "en";
    };
    const Screen screens[] = {
        {"signin", {"Email", "Password", "Sign In", "Continue with Google", "Forgot password?"}},
        {"signin", {"メールアドレス", "パスワード"}, "ja"},
        {"signin", {"Correo electrónico", "Contraseña"}, "es"},
        {"window", {"Home", "History", "Privacy & Data", "Help & About"}},
        {"feedback", {"Bug", "Idea", "Other", "Message", "Cancel", "Send"}},
        {"home", {"Home", "History"}},
        {"history",
         {"Export…", "Search your dictations…", "App filter", "Language filter", "Time filter",
          "Copy this dictation"}},
        {"dictionary",
         {"Import…", "Export…", "Search terms…", "Edit Halvoro", "Delete Halvoro",
          "Add Postgres to dictionary", "Dismiss suggestion Postgres", "Sounds like", "Spelling",
          "Add"}},
        {"shortcuts",
         {"Remove the Dictate shortcut on Right Super", "Dictate on", "Dictate on Home",
          "Dictate key", "Add a shortcut for Dictate"}},
        {"style", {"App ID", "Tone for a new app", "Style notes"}},
        // A row's editor is beside its list, where a screen reader finds it.
        {"history-row", {"Dictation text", "Dictation details"}},
        {"term-row", {"Term", "Sounds like"}},
        {"suggestion-row", {"Suggested spelling", "Suggestion details"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::string(screen.mode) + " " + screen.language);
        readScreen(screen.mode, screen.language, [&](AtspiAccessible* target) {
            std::vector<Found> found;
            walk(target, found);
            QStringList names;
            for (const Found& control : found) {
                // A name made only of whitespace counts as missing.
                EXPECT_FALSE(control.name.trimmed().isEmpty())
                    << "a " << control.role.toStdString() << " without a name";
                names.append(control.name);
            }
            for (const QString& name : screen.mustFind) {
                EXPECT_TRUE(names.contains(name))
                    << name.toStdString() << " in " << names.join(", ").toStdString();
            }
        });
    }
}

// With a multi-line editor focused, the one focused object a screen reader finds is that
// editor, as text under its name, not a part of it without one.
TEST_F(MainWindowAccessibility, AFocusedEditorIsTheFocusedObject) {
    const std::pair<const char*, const char*> editors[] = {
        {"style-notes", "Style notes"},
        {"feedback-message", "Message"},
        {"walkthrough-draft", "Rewrite what you select"},
    };
    for (const auto& [mode, name] : editors) {
        SCOPED_TRACE(mode);
        readScreen(mode, "en", [&](AtspiAccessible* target) {
            std::vector<Found> found;
            focused(target, found);
            QStringList seen;
            for (const Found& object : found) {
                seen << object.role + ": " + object.name;
            }
            // Exactly one focused object is expected, with role "text" and the editor's name, for
            // example "text: Style notes"; any further focused object adds a ", " entry and fails
            // the match.
            EXPECT_EQ(seen.join(", ").toStdString(), "text: " + std::string(name));
        });
    }
}

}  // namespace
}  // namespace halvoro
