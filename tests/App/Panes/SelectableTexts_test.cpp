// Every text of the content panes can be selected with the mouse and copied whole: the kit
// texts (elided ones too, also when they are cut), and the texts of the list rows through
// the editor a row opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "App/Panes/DictionaryPaneView.h"
#include "App/Panes/HistoryPaneView.h"
#include "App/Panes/ShortcutsPaneView.h"
#include "Platform/UserDefaults.h"
#include "RowEditor.h"
#include "Settings/HistoryListModel.h"
#include "Settings/HistoryModel.h"
#include "Settings/SettingsModel.h"
#include "Settings/ShortcutsModel.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// A fixed time handed to HistoryModel as its clock, so entry times and labels do not depend on the
// wall clock.
constexpr std::int64_t kNow = 10'000'000;

// A text counts as cut when its full string is wider in pixels than its content area.
bool isCut(const KitText& text) {
    return text.fontMetrics().horizontalAdvance(text.text()) > text.contentsRect().width();
}

// What the clipboard holds after a drag over the whole visible text and a copy; a text
// that never became selectable copies nothing.
QString dragAndCopy(KitText& text) {
    // Clearing first keeps a text that copies nothing from passing on a leftover clipboard value.
    QApplication::clipboard()->clear();
    const QPoint from(1, 1);  // not (0, 0): QTest reads a null point as the middle
    // The drag ends one pixel inside the bottom-right corner, so it covers the whole visible text.
    const QPoint to(text.width() - 1, text.height() - 1);
    QTest::mousePress(&text, Qt::LeftButton, {}, from);
    QTest::mouseMove(&text, to);
    QTest::mouseRelease(&text, Qt::LeftButton, {}, to);
    QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

class SelectableTextsTest : public ::testing::Test {
  public:
    // This is also called again for each case in the test body, so every case starts from a new
    // in-memory store.
    void SetUp() override {
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        store = *LocalStore::inMemory();
        // Transcript retention is turned on before any entry is saved, so the history pane reports
        // transcript history as on.
        AppPreferences::setTranscriptRetention(true, defaults);
    }

    QWidget* history() {
        DictationLogEntry entry;
        entry.id = "a";
        entry.createdAt = kNow - 60;
        entry.appBundleID = "com.apple.Safari";
        entry.language = "en";
        entry.rawAsr = entry.cleanedText = "pick these words";
        entry.success = true;
        entry.billableWords = 3;
        test::value(store->dictationLog.insert(entry, true));
        historyModel = std::make_unique<HistoryModel>(
            store->dictationLog, defaults, [] { return kNow; }, 10'000);
        // The pane's callback is a no-op that accepts any arguments.
        auto* pane = new HistoryPaneView(historyModel.get(), [](auto&&...) {});
        bool loaded = false;
        // The reload is awaited here, so the pane has its rows by the time it is returned.
        historyModel->reload([&] { loaded = true; });
        // EXPECT is used rather than ASSERT, because gtest's ASSERT cannot return from a function
        // that returns a pointer.
        EXPECT_TRUE(test::waitUntil([&] { return loaded; }, 10s));
        return pane;
    }

    QWidget* dictionary() {
        DictionaryEntry term;
        term.id = "t1";
        term.phrase = "kube";
        term.canonical = "Kubernetes";
        term.source = DictionaryEntry::Source::manual;
        test::value(store->dictionary.save(term));
        // Three identical corrections add up to one suggestion shown as "corrected 3×".
        for (int i = 0; i < 3; ++i) {
            test::value(store->corrections.insert(CorrectionEntry{
                QString("c%1").arg(i), std::nullopt, "postgress", "PostgreSQL", "{}", 100}));
        }
        settingsModel = std::make_unique<SettingsModel>(
            store->dictionary, store->corrections, defaults, [] { return QString("id"); },
            [] { return std::int64_t(5000); }, SettingsModel::Callbacks{});
        return new DictionaryPaneView(
            settingsModel.get(), [](auto&&...) {}, [](auto&&...) {});
    }

    QWidget* shortcuts() {
        std::vector<ActionBinding> bindings;
        for (const ActionKind action :
             {ActionKind::dictate, ActionKind::translate, ActionKind::ask}) {
            // Each binding takes the next hotkey by the list's current size, so the three bindings
            // get different hotkeys.
            bindings.push_back({QString("b%1").arg(bindings.size()), action,
                                kAllModifierHotkeys[bindings.size()], true, true});
        }
        AppPreferences::saveActionBindings(bindings, defaults);
        shortcutsModel = std::make_unique<ShortcutsModel>(
            defaults, [](const std::vector<ActionBinding>&) {}, nullptr,
            [] { return QString("new"); });
        return new ShortcutsPaneView(shortcutsModel.get());
    }

    UserDefaults defaults;
    std::shared_ptr<LocalStore> store;
    std::unique_ptr<HistoryModel> historyModel;
    std::unique_ptr<SettingsModel> settingsModel;
    std::unique_ptr<ShortcutsModel> shortcutsModel;
};

TEST_F(SelectableTextsTest, EveryTextOfAPaneCopiesWhole) {
    struct Row {
        const char* list;   // the list's object name
        QStringList texts;  // the row's texts, line by line and left to right, as its editor
                            // shows them
    };
    struct Case {
        const char* name;
        // A pointer to one of the fixture's pane builders, called on this fixture below.
        QWidget* (SelectableTextsTest::*open)();
        QSize size;
        QStringList named;  // texts the pane must show selectable, among all the others
        std::vector<Row> rows;
        bool someCut = false;  // the size cuts some elided texts
    };
    const Case cases[] = {
        {"history",
         &SelectableTextsTest::history,
         {760, 560},
         {"History", "This week", "1 dictations", "100% landed", "3 words",
          "transcript history on"},
         {{"historyList",
           {"pick these words", "%TIME%", "Safari", "English", "3 words", "✓ landed"}}}},
        {"dictionary",
         &SelectableTextsTest::dictionary,
         {760, 700},
         {"Dictionary", "Names, jargon, and brands Halvoro snaps look-alikes to.", "Your terms",
          "1 terms — snapped to these exact spellings.", "Suggested from your edits"},
         {{"termList", {"Kubernetes", "sounds like “kube”"}},
          {"suggestionList", {"PostgreSQL", "heard as “postgress” · corrected 3×"}}}},
        {"shortcuts, wide",
         &SelectableTextsTest::shortcuts,
         {900, 900},
         {"Shortcuts", "Activation", "Dictate", "Clean dictation at your cursor", "Translate",
          "Dictate and translate in one step", "Ask", "Ask, or edit your selection"},
         {}},
        {"shortcuts, narrow enough to cut the descriptions",
         &SelectableTextsTest::shortcuts,
         {470, 900},
         {"Dictate", "Clean dictation at your cursor", "Dictate and translate in one step",
          "Ask, or edit your selection"},
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is called again so each case starts fresh; the model from the previous case was
        // reset at the end of its loop pass.
        SetUp();
        std::unique_ptr<QWidget> pane((this->*c.open)());
        pane->resize(c.size);
        pane->show();
        for (const Row& row : c.rows) {
            auto* list = pane->findChild<QListView*>(row.list);
            ASSERT_NE(list, nullptr);
            // Rows load in the background, so the test waits for each named list to fill before
            // reading texts.
            ASSERT_TRUE(test::waitUntil([&] { return list->model()->rowCount() > 0; }, 10s));
        }
        test::spin(100ms);

        QStringList seen;
        bool cut = false;
        for (KitText* text : pane->findChildren<KitText*>()) {
            // Hidden, empty and mouse-transparent texts are skipped, since a user cannot drag over
            // them.
            if (!text->isVisibleTo(pane.get()) || text->text().isEmpty() ||
                text->testAttribute(Qt::WA_TransparentForMouseEvents)) {
                continue;
            }
            SCOPED_TRACE(text->text().toStdString());
            // Records whether any checked text is cut, for comparison with the case's someCut.
            cut = cut || isCut(*text);
            EXPECT_EQ(text->focusPolicy(), Qt::ClickFocus) << "selectable, never a Tab stop";
            // A cut text must still copy its full string, not the shorter elided one.
            EXPECT_EQ(dragAndCopy(*text).toStdString(), text->text().toStdString());
            EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
            seen.append(text->text());
        }
        for (const QString& named : c.named) {
            EXPECT_TRUE(seen.contains(named)) << named.toStdString();
        }
        EXPECT_EQ(cut, c.someCut);

        for (const Row& row : c.rows) {
            SCOPED_TRACE(row.list);
            auto* list = pane->findChild<QListView*>(row.list);
            ASSERT_NE(list, nullptr);
            QStringList expected = row.texts;
            // The time label depends on the model's formatting, so the expected text is read from
            // the model's time-label role.
            expected.replaceInStrings(
                "%TIME%",
                list->model()->index(0, 0).data(HistoryListModel::timeLabelRole).toString());
            // Each row's editor is opened both ways, by F2 and by a double click.
            for (const bool doubleClick : {false, true}) {
                SCOPED_TRACE(doubleClick ? "double click" : "F2");
                QLineEdit* first = test::openRowEditor(*list, 0, doubleClick);
                ASSERT_NE(first, nullptr);
                // The editor opens with its first field already selected.
                EXPECT_EQ(first->selectedText(), expected.first()) << "ready to copy";
                QStringList shown;
                // Every line edit in the editor must be read-only and copy its own text in full.
                for (QLineEdit* field : first->parentWidget()->findChildren<QLineEdit*>()) {
                    EXPECT_TRUE(field->isReadOnly());
                    field->setFocus();
                    field->selectAll();
                    QApplication::clipboard()->clear();
                    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
                    EXPECT_EQ(QApplication::clipboard()->text(), field->text());
                    shown.append(field->text());
                }
                EXPECT_EQ(shown, expected);
                EXPECT_TRUE(list->indexWidget(list->model()->index(0, 0)) != nullptr)
                    << "moving between the row's texts keeps its editor";
                // Escape from whichever field has focus closes the editor.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                EXPECT_EQ(list->indexWidget(list->model()->index(0, 0)), nullptr);
            }
        }
        // The pane is destroyed before the models it was built on.
        pane.reset();
        historyModel.reset();
        settingsModel.reset();
        shortcutsModel.reset();
    }
}

}  // namespace
