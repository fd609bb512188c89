// The main window shown for the accessibility walk: "signin" shows the sign-in screens,
// "window" the signed-in window, "feedback" the feedback window; "home", "history",
// "dictionary", "shortcuts" and "style" the signed-in window on that pane over a filled
// store; "history-row", "term-row" and "suggestion-row" that pane with the row's editor
// open; "style-notes" the Writing & Style pane with its notes editor focused,
// "feedback-message" the feedback window with its message focused and
// "walkthrough-draft" the walkthrough's rewrite step with its draft focused. A second
// argument names the interface language. Prints "ready" once shown and quits when its
// standard input closes.
#include <unistd.h>
#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "App/MainWindow/FeedbackWindowController.h"
#include "App/MainWindow/HomeModel.h"
#include "App/MainWindow/MainWindowController.h"
#include "App/MainWindow/MainWindowModel.h"
#include "App/MainWindow/PaneModelFactories.h"
#include "App/Onboarding/FakePractice.h"
#include "App/Onboarding/OnboardingModel.h"
#include "App/Onboarding/SelectionDemoContent.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Auth/AuthCoordinator.h"
#include "Auth/PKCEGenerator.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "Auth/SupabaseTokenProvider.h"
#include "MemorySessionStorage.h"
#include "Platform/UserDefaults.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/InterfaceLanguage.h"

using namespace halvoro;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("mainwindow_walk_app"));
    UiKit::install(app);
    // With no argument the mode is "window"; a mode that matches none of the names below falls
    // into the last branch and shows the signed-in window on whatever pane it opens on.
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("window");
    if (argc > 2) {
        // The language is applied before any model, controller or window below is made.
        InterfaceLanguage::apply(QString::fromLocal8Bit(argv[2]));
    }

    // Nothing is sent: the screens are only looked at.
    QNetworkSupabaseAuthAPI api(QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("key"));
    test::MemorySessionStorage storage;
    SupabaseTokenProvider provider(api, storage, [] { return QDateTime::currentDateTimeUtc(); });
    PKCEGenerator pkce;
    // These auth objects reach the controller only in "signin" mode.
    AuthCoordinator coordinator(api, provider, pkce,
                                [] { return QDateTime::currentDateTimeUtc(); });
    UserDefaults defaults;
    AppPreferences::setTranscriptRetention(true, defaults);

    // One dictation, one term and one suggestion, written through the repositories.
    std::shared_ptr<LocalStore> store = *LocalStore::inMemory();
    DictationLogEntry entry;
    entry.id = QStringLiteral("d1");
    entry.createdAt = QDateTime::currentSecsSinceEpoch();
    entry.appBundleID = QStringLiteral("org.example.Mail");
    entry.rawAsr = QStringLiteral("See you at ten");
    entry.cleanedText = entry.rawAsr;
    entry.success = true;
    test::value(store->dictationLog.insert(entry, true));
    DictionaryEntry term;
    term.id = QStringLiteral("t1");
    term.phrase = QStringLiteral("halvo");
    term.canonical = QStringLiteral("Halvoro");
    test::value(store->dictionary.save(term));
    // Two corrections with the same phrase pair, ids "c0" and "c1" from the %1 argument.
    for (int i = 0; i < 2; ++i) {
        test::value(store->corrections.insert(CorrectionEntry{
            QStringLiteral("c%1").arg(i), std::nullopt, "post gress", "Postgres", "{}", 100}));
    }
    // The accessor captures the shared_ptr by value, so every model made from it reads the same
    // in-memory store and keeps it alive.
    const StoreAccessor accessor = [store] { return store; };
    HomeModel home(accessor, defaults);

    MainWindowController::Dependencies dependencies;
    dependencies.homeModel = &home;
    dependencies.makeHistoryModel = PaneModelFactories::history(accessor, defaults);
    dependencies.makeSettingsModel = PaneModelFactories::settings(accessor, defaults, {});
    // A null coordinator here is what the other modes pass; only "signin" hands the controller the
    // coordinator.
    dependencies.coordinator = mode == QLatin1String("signin") ? &coordinator : nullptr;
    dependencies.onSignOut = [] {};
    dependencies.makeShortcutsModel = [&defaults] {
        return std::make_unique<ShortcutsModel>(defaults, nullptr, nullptr);
    };
    dependencies.defaults = &defaults;
    // The dependencies are moved in, so the factories above belong to the controller from here on.
    MainWindowController controller(std::move(dependencies));
    FeedbackWindowController feedback([] {
        return std::make_unique<FeedbackComposerModel>(QStringLiteral("ada@example.com"), nullptr);
    });
    test::FakePermissionReading permissions;
    test::FakePracticeHost practiceHost;
    practiceHost.signedIn = true;
    // Both live at main's scope so they outlive app.exec(). step is declared after walkthrough, so
    // it is destroyed first; SelectionDemoContent holds *walkthrough by reference.
    std::unique_ptr<WalkthroughModel> walkthrough;
    std::unique_ptr<QWidget> step;
    if (mode == QLatin1String("feedback") || mode == QLatin1String("feedback-message")) {
        feedback.show();
    } else if (mode == QLatin1String("walkthrough-draft")) {
        walkthrough = std::make_unique<WalkthroughModel>(
            OnboardingMode::fullWalkthrough, std::make_unique<OnboardingModel>(permissions, [] {}),
            &practiceHost, ActionBinding::defaults(), WalkthroughModel::Callbacks{});
        step = std::make_unique<SelectionDemoContent>(SelectionDemoKind::rewrite, *walkthrough);
        // A fixed size, since this step is shown as a bare widget with no window around it.
        step->resize(860, 560);
        step->show();
    } else {
        controller.show();
        // Maps a mode to the pane it opens. The row modes and "style-notes" share their pane with
        // the plain mode; what differs is set up further down.
        const std::pair<const char*, MainPane> panes[] = {{"home", MainPane::home},
                                                          {"history", MainPane::history},
                                                          {"history-row", MainPane::history},
                                                          {"dictionary", MainPane::dictionary},
                                                          {"term-row", MainPane::dictionary},
                                                          {"suggestion-row", MainPane::dictionary},
                                                          {"shortcuts", MainPane::shortcuts},
                                                          {"style", MainPane::writingStyle},
                                                          {"style-notes", MainPane::writingStyle}};
        // The names are distinct, so at most one entry matches. An unmatched mode leaves the pane
        // untouched.
        for (const auto& [name, pane] : panes) {
            if (mode == QLatin1String(name)) {
                controller.model()->setSelectedPane(pane);
            }
        }
    }

    // The harness holds standard input open while it walks the window. read() returns 0 at end of
    // file and a negative value on error, and either quits; any bytes read are discarded.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        // Input longer than 64 bytes simply raises the notifier again on the next pass of the
        // loop.
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            app.quit();
        }
    });
    // A row's editor opens once its list has loaded the row.
    const std::pair<const char*, const char*> rowLists[] = {{"history-row", "historyList"},
                                                            {"term-row", "termList"},
                                                            {"suggestion-row", "suggestionList"}};
    // listName stays empty unless the mode is a row mode.
    QString listName;
    for (const auto& [name, list] : rowLists) {
        if (mode == QLatin1String(name)) {
            listName = QString::fromLatin1(list);
        }
    }
    // An editor to focus, by its object name, in the window it is shown in.
    QPointer<QWidget> focusWindow;
    QString focusName;  // empty: the window's only editor
    if (mode == QLatin1String("style-notes")) {
        focusWindow = controller.window();
        focusName = QStringLiteral("styleNotes");
    } else if (mode == QLatin1String("feedback-message")) {
        focusWindow = feedback.window();
        focusName = QStringLiteral("message");
    } else if (step) {
        focusWindow = step.get();
    }
    // The timer retries once a second until every condition for this mode holds, then prints
    // "ready" once.
    QTimer poll;
    QObject::connect(
        &poll, &QTimer::timeout, &app, [&poll, &controller, listName, focusWindow, focusName] {
            if (!listName.isEmpty()) {
                // The window may not exist yet on an early tick, so null is checked before
                // searching it.
                auto* list = controller.window() != nullptr
                                 ? controller.window()->findChild<QListView*>(listName)
                                 : nullptr;
                // If the list is missing or has no rows yet, the tick returns and the next one
                // tries again.
                if (list == nullptr || list->model() == nullptr || list->model()->rowCount() == 0) {
                    return;
                }
                list->setFocus();
                // Opens the editor on the first row. The row modes set no focusWindow, so after
                // this the timer goes straight to "ready".
                list->edit(list->model()->index(0, 0));
            }
            if (focusWindow) {
                auto* editor = focusWindow->findChild<QPlainTextEdit*>(focusName);
                if (editor == nullptr || !editor->isVisible()) {
                    return;
                }
                // The window is activated first because setFocus only takes effect in the active
                // window; until the window manager activates it, hasFocus stays false and the tick
                // retries.
                focusWindow->activateWindow();
                editor->setFocus(Qt::TabFocusReason);
                if (!editor->hasFocus()) {
                    return;  // once the window is active
                }
            }
            // The timer stops before printing, so "ready" is written exactly once.
            poll.stop();
            std::puts("ready");
            std::fflush(stdout);
        });
    poll.start(1000);
    return app.exec();
}
