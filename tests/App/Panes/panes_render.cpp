// Screenshots of the content panes in both themes, for looking at:
// panes_render <folder> [dark]. With "dark" the desktop's palette is dark (the panes keep
// their light look) and the names end in "-dark".
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

#include "App/MainWindow/HomeModel.h"
#include "App/Panes/DictionaryPaneView.h"
#include "App/Panes/HistoryPaneView.h"
#include "App/Panes/HomePaneView.h"
#include "App/Panes/ShortcutsPaneView.h"
#include "Platform/UserDefaults.h"
#include "Settings/HistoryModel.h"
#include "Settings/SettingsModel.h"
#include "Settings/ShortcutsModel.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/RenderLanguage.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// `shown`, when given, runs once the widget is on screen (to open a row's editor, say).
void save(QWidget& widget, const QDir& folder, const QString& name,
          const std::function<void()>& shown = {}, QSize size = {980, 820}) {
    // The same widget can be saved several times with different sizes and shown steps; it is
    // hidden again after each grab.
    widget.resize(size);
    widget.show();
    // A 400 ms spin lets the shown widget lay out and paint before anything is done to it.
    test::spin(400ms);
    if (shown) {
        shown();
        // A further 100 ms lets the effects of shown() settle before the grab.
        test::spin(100ms);
    }
    widget.grab().save(folder.filePath(name + ".png"));
    widget.hide();
}

// Opens the editor of the list's first row, where its texts can be selected.
std::function<void()> openFirstRow(QWidget& pane, const char* list) {
    // Captures the pane by reference, so the returned function must run while the pane still
    // exists; here it always runs inside save().
    return [&pane, list] {
        auto* view = pane.findChild<QListView*>(QString::fromLatin1(list));
        view->setFocus();
        // Opens the editor on row 0, column 0 of the named list's model.
        view->edit(view->model()->index(0, 0));
    };
}

// Fills a store with 40 dictation log entries, four dictionary terms and five correction entries.
void seed(LocalStore& store) {
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    const char* apps[] = {"com.apple.Safari", "org.example.Mail", "org.gnome.TextEditor",
                          "org.example.Chat", "org.kde.kate"};
    const char* texts[] = {"Let's move the sync to Thursday at ten and invite the design team.",
                           "Thanks — I'll send the <b>numbers</b> over by end of day.",
                           "Remember to rename the %1 placeholder in the release notes."};
    for (int i = 0; i < 40; ++i) {
        DictationLogEntry entry;
        entry.id = QString("d%1").arg(i);
        // Entries are 5400 s (90 minutes) apart going back from now, so the oldest, i = 39, is
        // 210600 s old.
        entry.createdAt = now - i * 5400;
        // Every fifth entry (i = 4, 9, ...) takes apps[1]; the rest take apps[i % 3].
        entry.appBundleID = QString::fromLatin1(apps[i % 5 == 4 ? 1 : i % 3]);
        // Every fourth entry, starting at i = 0, is marked German; the rest English.
        entry.language = i % 4 == 0 ? "de" : "en";
        // Entries i = 3, 10, 17, 24, 31 and 38 are marked unsuccessful.
        entry.success = i % 7 != 3;
        entry.durationMs = 12'000 + i * 500;
        entry.billableWords = 20 + i;
        // Entries with i % 6 == 5 (5, 11, 17, ...) have no text and are inserted with kept set to
        // false.
        const bool kept = i % 6 != 5;
        if (kept) {
            entry.rawAsr = QString::fromUtf8(texts[i % 3]);
            entry.cleanedText = entry.rawAsr;
        }
        test::value(store.dictationLog.insert(entry, kept));
    }
    const std::pair<const char*, const char*> terms[] = {
        {"sequel", "SQL"}, {"halvo", "Halvoro"}, {"iphone", "iPhone"}, {"kubectl", "kubectl"}};
    int id = 0;
    for (const auto& [phrase, canonical] : terms) {
        DictionaryEntry entry;
        entry.id = QString("t%1").arg(++id);
        entry.phrase = phrase;
        entry.canonical = canonical;
        // Only the second term, "halvo", is marked suggested; the others are manual.
        entry.source =
            id == 2 ? DictionaryEntry::Source::suggested : DictionaryEntry::Source::manual;
        test::value(store.dictionary.save(entry));
    }
    // Three identical corrections of one pair and two of another are inserted.
    for (int i = 0; i < 3; ++i) {
        test::value(store.corrections.insert(CorrectionEntry{QString("c%1").arg(i), std::nullopt,
                                                             "post gress", "Postgres", "{}", 100}));
    }
    for (int i = 0; i < 2; ++i) {
        test::value(store.corrections.insert(CorrectionEntry{
            QString("k%1").arg(i), std::nullopt, "cube nettes", "Kubernetes", "{}", 100}));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Without a platform chosen in the environment, the offscreen one is used, so the tool runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    UiKit::install(app);
    test::installRenderTranslation();
    // The first argument names the output folder; without it, images go to the current directory.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // Dark mode is chosen only when the second argument is exactly "dark".
    const bool dark = argc > 2 && QByteArray(argv[2]) == "dark";
    if (dark) {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0x2B2B2B));
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Base, QColor(0x1E1E1E));
        palette.setColor(QPalette::AlternateBase, QColor(0x333333));
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::Button, QColor(0x3A3A3A));
        palette.setColor(QPalette::ButtonText, Qt::white);
        palette.setColor(QPalette::Highlight, QColor(0x3D6FD8));
        QApplication::setPalette(palette);
    }

    // One seeded store and one empty store back the "ready" and "empty" screenshots.
    auto seeded = *LocalStore::inMemory();
    seed(*seeded);
    auto empty = *LocalStore::inMemory();
    UserDefaults modelDefaults;
    AppPreferences::setTranscriptRetention(true, modelDefaults);
    // The theme goes into the standard defaults, while the models read their own modelDefaults.
    UserDefaults& defaults = UserDefaults::standard();

    // Each pane is rendered once per theme, and the file names end in the theme name plus "-dark"
    // when dark.
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, defaults);
        const QString suffix = QString(theme == AppPreferences::AppTheme::koi ? "koi" : "classic") +
                               (dark ? "-dark" : "");

        HomeModel ready([seeded] { return seeded; }, modelDefaults);
        HomePaneView readyPane(&ready);
        save(readyPane, folder, "home-ready-" + suffix);
        HomeModel blank([empty] { return empty; }, modelDefaults);
        HomePaneView blankPane(&blank);
        save(blankPane, folder, "home-empty-" + suffix);
        // A provider that returns an empty shared_ptr renders the home pane's unavailable state.
        HomeModel none([] { return std::shared_ptr<LocalStore>(); }, modelDefaults);
        HomePaneView nonePane(&none);
        save(nonePane, folder, "home-unavailable-" + suffix);

        HistoryModel history(
            seeded->dictationLog, modelDefaults, [] { return QDateTime::currentSecsSinceEpoch(); },
            10'000);
        HistoryPaneView historyPane(&history);
        save(historyPane, folder, "history-rows-" + suffix);
        // The same history pane is saved again, this time with its first row's editor open.
        save(historyPane, folder, "history-row-texts-" + suffix,
             openFirstRow(historyPane, "historyList"));
        // The fourth row's texts open (it did not land), then the list scrolled by 120 under
        // them.
        save(historyPane, folder, "history-row-texts-scrolled-" + suffix, [&historyPane] {
            auto* view = historyPane.findChild<QListView*>(QStringLiteral("historyList"));
            view->setFocus();
            view->edit(view->model()->index(3, 0));
            // processEvents lets the editor open before the list is scrolled under it.
            QCoreApplication::processEvents();
            view->verticalScrollBar()->setValue(120);
        });
        HistoryModel noHistory(
            empty->dictationLog, modelDefaults, [] { return QDateTime::currentSecsSinceEpoch(); },
            10'000);
        HistoryPaneView noHistoryPane(&noHistory);
        save(noHistoryPane, folder, "history-empty-" + suffix);

        SettingsModel settings(
            seeded->dictionary, seeded->corrections, modelDefaults, [] { return QString("new"); },
            [] { return QDateTime::currentSecsSinceEpoch(); }, {});
        DictionaryPaneView dictionaryPane(&settings);
        // The status message is set before the first save, so it appears in the dictionary
        // screenshots.
        settings.setStatusMessage(QStringLiteral("Exported 4 terms."));
        save(dictionaryPane, folder, "dictionary-" + suffix);
        save(dictionaryPane, folder, "dictionary-term-texts-" + suffix,
             openFirstRow(dictionaryPane, "termList"));
        save(dictionaryPane, folder, "dictionary-suggestion-texts-" + suffix,
             openFirstRow(dictionaryPane, "suggestionList"));

        UserDefaults shortcutDefaults;
        // A fresh defaults store gives the model its own starting bindings, and no save callbacks
        // are passed.
        ShortcutsModel shortcuts(shortcutDefaults, nullptr, nullptr);
        ShortcutsPaneView shortcutsPane(&shortcuts);
        // When there are at least two bindings, the second is put on the first one's key, so the
        // screenshots show a collision.
        if (shortcuts.bindings().size() >= 2) {
            shortcuts.setHotkey(shortcuts.bindings()[1].id, shortcuts.bindings()[0].hotkey);
        }
        save(shortcutsPane, folder, "shortcuts-collision-" + suffix);
        // Beside the sidebar in the window on a 1366x768 screen with a 32 px panel.
        save(shortcutsPane, folder, "shortcuts-1366x768-" + suffix, {}, {868, 711});
        // Narrow: the descriptions are cut, and a press on one selects all of it.
        save(shortcutsPane, folder, "shortcuts-cut-selected-" + suffix,
             [&shortcutsPane] {
                 // Finds the first elided text that is actually wider than its widget, sends it a
                 // left press at (2, 2) and stops.
                 for (KitText* text : shortcutsPane.findChildren<KitText*>()) {
                     if (text->mode() == KitText::Mode::elided &&
                         text->fontMetrics().horizontalAdvance(text->text()) > text->width()) {
                         QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2),
                                           text->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                                           Qt::LeftButton, {});
                         QCoreApplication::sendEvent(text, &press);
                         return;
                     }
                 }
             },
             {560, 820});
    }
    return 0;
}
