// The first frame of each first window against the same window once everything it put off
// has run: every control in view in the first frame is there, in the same place, with the
// same text and font, and nothing in view comes later. A process of its own, so each window
// here is the process's first of its kind, with nothing loaded before it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "App/MainWindow/MainWindowController.h"
#include "App/MainWindow/MainWindowModel.h"
#include "App/MainWindow/MainWindowView.h"
#include "App/MainWindow/PaneModelFactories.h"
#include "App/MainWindow/RootWindowView.h"
#include "App/MainWindow/SidebarView.h"
#include "App/MainWindow/SignInView.h"
#include "App/MainWindowPresenter.h"
#include "LoopbackSignIn.h"
#include "Platform/UserDefaults.h"
#include "Settings/Views/VoiceLanguageSettingsView.h"
#include "Store/LocalStore.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// One control as the user sees it: its kind, what it says (and in which family), and the
// part of the window it shows in.
struct Shown {
    QString kind;
    QString says;
    QRect where;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.kind.toStdString() << " \"" << shown.says.toStdString() << "\" at "
         << shown.where.x() << "," << shown.where.y() << " " << shown.where.width() << "x"
         << shown.where.height();
}

QString saysOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text().isEmpty() ? QString()
                                       : label->text() + " [" + label->font().family() + "]";
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text() + " | " + button->accessibleName();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->text() + " | " + field->placeholderText();
    }
    return widget->accessibleName();
}

// Every control of `window` with some part in view, in the order of the widget tree.
QList<Shown> inView(QWidget* window) {
    QList<Shown> shown;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        const QRect seen = widget->visibleRegion().boundingRect();
        if (seen.isEmpty()) {
            continue;
        }
        shown.append({QString::fromLatin1(widget->metaObject()->className()), saysOf(widget),
                      QRect(widget->mapTo(window, seen.topLeft()), seen.size())});
    }
    return shown;
}

// What the window shows at its first paint after `open`, and what it shows once all it put
// off has run (nothing in view changes over a second); with pictures of both in
// $HALVORO_FIRST_FRAME_PICTURES, when set, named after `name`.
struct Frames {
    QList<Shown> first;
    QList<Shown> settled;
};

// Records what is in view at the first paint of a window (of any widget in it: a widget that
// covers the window opaquely is painted without the window).
class FirstPaint final : public QObject {
  public:
    explicit FirstPaint(QWidget* window) : window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool painted() const { return painted_; }
    const QList<Shown>& shown() const { return shown_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || painted_) {
            return false;
        }
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == window_) {
            painted_ = true;
            shown_ = inView(window_);
        }
        return false;
    }

  private:
    QWidget* window_;
    bool painted_ = false;
    QList<Shown> shown_;
};

void savePicture(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("HALVORO_FIRST_FRAME_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        window->grab().save(folder + "/" + name + ".png");
    }
}

// Runs `open`, which shows `window()` (or a new frame of it), and reads both frames.
Frames framesOf(const std::function<QWidget*()>& window, const std::function<void()>& open,
                const QString& name) {
    std::unique_ptr<FirstPaint> first;
    if (QWidget* existing = window()) {
        first = std::make_unique<FirstPaint>(existing);
    }
    open();
    if (!first) {
        first = std::make_unique<FirstPaint>(window());
    }
    Frames frames;
    if (!test::waitUntil([&] { return first->painted(); }, 5s)) {
        return frames;
    }
    frames.first = first->shown();
    savePicture(window(), name + "-first");
    QList<Shown> last = inView(window());
    for (int quiet = 0; quiet < 5;) {
        test::spin(200ms);
        QList<Shown> now = inView(window());
        quiet = now == last ? quiet + 1 : 0;
        last = std::move(now);
    }
    frames.settled = last;
    savePicture(window(), name + "-settled");
    return frames;
}

class MainWindowFirstFrameTest : public ::testing::Test, protected test::LoopbackSignIn {
  protected:
    void SetUp() override {
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        ASSERT_TRUE(started);
    }

    // The window as the app builds it, before the store opens unless `store` is given; with
    // the sign-in gate when `gated`.
    std::unique_ptr<MainWindowController> makeController(
        bool gated, StoreAccessor store = [] { return std::shared_ptr<LocalStore>(); }) {
        MainWindowController::Dependencies dependencies;
        if (gated) {
            dependencies.coordinator = &coordinator;
        }
        home = std::make_unique<HomeModel>(store, defaults);
        dependencies.homeModel = home.get();
        dependencies.makeHistoryModel = PaneModelFactories::history(store, defaults);
        dependencies.makeSettingsModel = PaneModelFactories::settings(store, defaults, {});
        dependencies.makeShortcutsModel = PaneModelFactories::shortcuts(defaults, nullptr);
        dependencies.defaults = &defaults;
        return std::make_unique<MainWindowController>(std::move(dependencies));
    }

    static void expectWhole(const Frames& frames) {
        ASSERT_FALSE(frames.first.isEmpty()) << "the window was not painted";
        for (const Shown& shown : frames.first) {
            EXPECT_TRUE(frames.settled.contains(shown))
                << ::testing::PrintToString(shown) << " is gone or changed once settled";
        }
        for (const Shown& shown : frames.settled) {
            EXPECT_TRUE(frames.first.contains(shown))
                << ::testing::PrintToString(shown) << " was not in the first frame";
        }
    }

    // Shows `controller`'s window as the app's opener does.
    MainWindowPresenter& presenter(MainWindowController& controller) {
        if (!presenter_) {
            presenter_ = std::make_unique<MainWindowPresenter>(controller);
        }
        return *presenter_;
    }

    UserDefaults defaults;
    std::unique_ptr<HomeModel> home;
    std::unique_ptr<MainWindowPresenter> presenter_;
};

// The tray's "Settings…" with the main window never opened: straight onto Voice & Language,
// as the app's opener does. First, while nothing of that pane is loaded in the process.
TEST_F(MainWindowFirstFrameTest, SettingsOpensVoiceAndLanguageWholeInItsFirstFrame) {
    auto controller = makeController(false);
    const Frames frames = framesOf([&] { return controller->window(); },
                                   [&] { presenter(*controller).open(MainPane::voiceLanguage); },
                                   "settings-voice-language");
    expectWhole(frames);
    auto* main = qobject_cast<MainWindowView*>(controller->rootView()->current());
    ASSERT_NE(main, nullptr);
    auto* pane = qobject_cast<VoiceLanguageSettingsView*>(main->detail());
    ASSERT_NE(pane, nullptr);
    // The whole catalogue, built once the first frame is out.
    EXPECT_EQ(pane->languageRows().size(), 42);
}

// "Open Halvoro", then Voice & Language by its sidebar row in the open window.
TEST_F(MainWindowFirstFrameTest, HomeAndThenVoiceAndLanguageByTheRowAreWholeInTheirFirstFrames) {
    auto controller = makeController(false);
    expectWhole(framesOf([&] { return controller->window(); },
                         [&] { presenter(*controller).open(std::nullopt); }, "home"));
    auto* main = qobject_cast<MainWindowView*>(controller->rootView()->current());
    ASSERT_NE(main, nullptr);
    expectWhole(framesOf([&] { return controller->window(); },
                         [&] { main->sidebar()->row(MainPane::voiceLanguage)->click(); },
                         "row-voice-language"));
    EXPECT_NE(qobject_cast<VoiceLanguageSettingsView*>(main->detail()), nullptr);
}

// "Open Halvoro" with the store open: Home's figures, read for this showing, are in its first
// frame, not the spinner of the read.
TEST_F(MainWindowFirstFrameTest, HomeShowsItsFiguresInItsFirstFrame) {
    const std::shared_ptr<LocalStore> store = *LocalStore::inMemory();
    auto controller = makeController(false, [store] { return store; });
    const Frames frames =
        framesOf([&] { return controller->window(); },
                 [&] { presenter(*controller).open(std::nullopt); }, "home-with-store");
    expectWhole(frames);
    const auto shows = [&](const char* kind) {
        return std::any_of(frames.first.begin(), frames.first.end(),
                           [kind](const Shown& shown) { return shown.kind == kind; });
    };
    EXPECT_TRUE(shows("halvoro::HotkeyChipsHeader"));
    EXPECT_FALSE(shows("halvoro::Spinner"));
}

// The sign-in window a first run opens by itself.
TEST_F(MainWindowFirstFrameTest, SignInWindowIsWholeInItsFirstFrame) {
    auto controller = makeController(true);
    expectWhole(framesOf([&] { return controller->window(); },
                         [&] { presenter(*controller).open(std::nullopt); }, "sign-in"));
    EXPECT_NE(qobject_cast<SignInView*>(controller->rootView()->current()), nullptr);
}

}  // namespace
