/*
 * Widget tests for the history pane. The fixture opens an in-memory store and logs dictation
 * entries at ages counted back from a fixed clock. It then builds a HistoryModel over that store
 * and a HistoryPaneView over the model, and waits for the model's first reload. The save-file
 * chooser is replaced by a lambda that records each request and answers only when chosenPath is
 * set, so leaving it unset acts as a cancel. Entries logged before open() are in the first load;
 * entries logged later appear only after a store reload. Translation installs a compiled language
 * for one scope, for checks of localized text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QWindow>

#include "Support/HalvoroControls/SymbolButton.h"

#include "App/Panes/HistoryPaneView.h"
#include "App/Panes/HistoryRowDelegate.h"
#include "Platform/UserDefaults.h"
#include "RowEditor.h"
#include "Settings/HistoryModel.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/UiKit.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// The model's clock always returns this value, and log() sets createdAt to kNow minus the age, so
// a larger age means an older entry.
constexpr std::int64_t kNow = 10'000'000;

// The program's compiled translation of one language, installed while it lives.
class Translation {
  public:
    // Builds the file name from the code, so "ja" loads halvoro_ja.qm from HALVORO_QM_DIR, and
    // installs the translator only when the load succeeded; callers assert loaded() so a missing
    // file fails the case instead of quietly testing the source texts.
    explicit Translation(const char* code) {
        loaded_ = translator_.load(
            QStringLiteral(HALVORO_QM_DIR "/halvoro_%1.qm").arg(QLatin1String(code)));
        if (loaded_) {
            QCoreApplication::installTranslator(&translator_);
        }
    }
    // Removes the translator whether or not it was installed, so the language ends with the
    // object's scope.
    ~Translation() { QCoreApplication::removeTranslator(&translator_); }
    // The application holds the translator by its address, so the object must not be copied or
    // moved while it is installed.
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;
    bool loaded() const { return loaded_; }

  private:
    QTranslator translator_;
    bool loaded_ = false;
};

class HistoryPaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Dereferences the cast, so these tests must run under a QApplication rather than a bare
        // QCoreApplication.
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        emptyStore();
        // Retention defaults to on; a test that wants it off must set it before open(), because
        // the model reads it when it is built.
        AppPreferences::setTranscriptRetention(true, defaults);
    }

    // Destroys the pane before the model, because the pane holds the model's raw pointer, then
    // swaps in a fresh store; loops call this so each case starts with no entries and ids can
    // repeat.
    void emptyStore() {
        pane.reset();
        model.reset();
        auto opened = LocalStore::inMemory();
        // A failed assertion here returns only from this helper, so the calling test goes on with
        // the old store.
        ASSERT_TRUE(opened.has_value());
        store = *opened;
    }

    // Defaults give a successful Safari dictation of 3 words in "en"; the same text serves as both
    // raw and cleaned text, and the second insert argument tells whether any text is present.
    void log(const QString& id, std::int64_t age, std::optional<QString> text,
             std::optional<QString> app = "com.apple.Safari", bool success = true,
             std::optional<std::int64_t> words = 3, const QString& language = "en") {
        DictationLogEntry entry;
        entry.id = id;
        // For example, age 300 gives 9'999'700 and age 60 gives 9'999'940, so an entry logged with
        // age 60 is listed above one with age 300.
        entry.createdAt = kNow - age;
        entry.appBundleID = std::move(app);
        entry.language = language;
        entry.rawAsr = text;
        entry.cleanedText = text;
        entry.success = success;
        entry.billableWords = words;
        test::value(store->dictationLog.insert(entry, text.has_value()));
    }

    // The pane on screen, over a model built now (it reads the retention preference).
    void open() {
        // The clock lambda pins "now" to kNow, which keeps "this week" and the row times the same
        // on every run.
        model = std::make_unique<HistoryModel>(
            store->dictationLog, defaults, [] { return kNow; }, 10'000);
        pane = std::make_unique<HistoryPaneView>(
            model.get(),
            [this](QWidget*, const SaveFileRequest& request, std::function<void(QString)> chosen) {
                requests.append(request);
                // With chosenPath unset the callback is never called, which is how a cancelled
                // chooser is simulated.
                if (chosenPath) {
                    chosen(*chosenPath);
                }
            });
        // A fixed size keeps the row geometry the same on every run; the twelve-row tests need the
        // list to scroll by at least 120 px.
        pane->resize(760, 560);
        pane->show();
        waitForReload();
    }

    // Starts a reload whose completion callback sets a local flag, then polls for up to 10 s; the
    // flag may be captured by reference because the wait does not return before the callback runs
    // or the timeout ends.
    void waitForReload() {
        bool done = false;
        model->reload([&] { done = true; });
        ASSERT_TRUE(test::waitUntil([&] { return done; }, 10s));
    }

    // Reads Qt::UserRole + 1 from each row of the list's model; the tests compare these values
    // with the ids passed to log().
    QStringList shownIds() const {
        QStringList ids;
        auto* rows = pane->list()->model();
        for (int i = 0; i < rows->rowCount(); ++i) {
            ids.append(rows->index(i, 0).data(Qt::UserRole + 1).toString());
        }
        return ids;
    }

    // Clears the field and then types one key at a time, so the pane sees the edits a user would
    // make; an empty string only clears it.
    void type(const QString& text) {
        pane->searchField()->editor()->clear();
        QTest::keyClicks(pane->searchField()->editor(), text);
    }

    UserDefaults defaults;
    std::shared_ptr<LocalStore> store;
    std::unique_ptr<HistoryModel> model;
    std::unique_ptr<HistoryPaneView> pane;
    // Every SaveFileRequest the pane sent to the chooser stub, in order.
    QList<SaveFileRequest> requests;
    // The path the stub answers with; left empty, the chooser behaves as cancelled.
    std::optional<QString> chosenPath;
};

}  // namespace

TEST_F(HistoryPaneTest, ShowsRowsNewestFirstWithSummaryAndExportEnabled) {
    log("a", 300, "first words");
    // Entry b is newer than a, did not land, has no word count and contains markup, which must
    // show as plain text.
    log("b", 60, "second <b>words</b>", "com.example.Mail", false, std::nullopt);
    open();
    EXPECT_EQ(shownIds(), QStringList({"b", "a"}));
    EXPECT_TRUE(pane->list()->isVisibleTo(pane.get()));
    EXPECT_FALSE(pane->emptyState()->isVisibleTo(pane.get()));
    EXPECT_TRUE(pane->exportButton()->isEnabled());
    EXPECT_TRUE(pane->summaryLine()->isVisibleTo(pane.get()));
    EXPECT_FALSE(pane->statusLine()->isVisibleTo(pane.get()));
    // The app menu offers every logged app after "All apps".
    QStringList labels;
    for (const KitOption& option : pane->appPicker()->options()) {
        labels.append(option.label);
    }
    // The expected labels follow availableApps() in order, with each bundle id mapped to its
    // display name: 1 for "All apps" plus 2 apps gives 3.
    QStringList expected{"All apps"};
    for (const QString& app : model->availableApps()) {
        expected.append(app == "com.apple.Safari" ? "Safari" : "Mail");
    }
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(labels.size(), 3);
    EXPECT_EQ(pane->appPicker()->accessibleName(), "App filter");
    EXPECT_EQ(pane->languagePicker()->accessibleName(), "Language filter");
    EXPECT_EQ(pane->timePicker()->accessibleName(), "Time filter");
    EXPECT_EQ(pane->searchField()->editor()->accessibleName(), "Search your dictations…");
    // The row that did not land paints, and its markup is just text.
    pane->grab();
}

TEST_F(HistoryPaneTest, ARowsTextOpensForSelectionByF2OrADoubleClick) {
    log("a", 60, "pick these words");
    open();
    // Both ways of opening are tried on the same row; Escape closes the editor before the next
    // pass.
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double click" : "F2");
        QLineEdit* editor = test::openRowEditor(*pane->list(), 0, doubleClick);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isReadOnly());
        EXPECT_EQ(editor->text(), "pick these words");
        // The editor is read-only and opens with the whole text selected, ready to copy.
        EXPECT_EQ(editor->selectedText(), "pick these words");
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

// The editor lives beside the list, which moves only its own children when it scrolls: the
// editor keeps to its row, and once the row has left the list's view it closes and the list
// has the focus again.
TEST_F(HistoryPaneTest, ARowsEditorFollowsItsRowWhenTheListScrolls) {
    // Twelve rows overflow the pane; ages 60 + i put r0 at row 0 and r11 at the bottom.
    for (int i = 0; i < 12; ++i) {
        log(QString("r%1").arg(i), 60 + i, QString("row %1").arg(i));
    }
    open();
    pane->activateWindow();
    if (!QTest::qWaitForWindowActive(pane.get())) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    struct Case {
        const char* name;
        int row;
        // The cases assume that row 3 is still inside the viewport after a 120 px scroll and that
        // row 0 is not.
        bool staysInView;  // after a scroll by 120 px
    };
    const Case cases[] = {
        {"row still in view", 3, true},
        {"row scrolled out of view", 0, false},
    };
    QListView* list = pane->list();
    QScrollBar* bar = list->verticalScrollBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the top, so that the same scroll means the same thing in both
        // cases.
        bar->setValue(0);
        const QModelIndex index = list->model()->index(c.row, 0);
        QLineEdit* first = test::openRowEditor(*list, c.row, false);
        ASSERT_NE(first, nullptr);
        // The editor's top-left minus its row's top-left, both mapped into pane coordinates; the
        // same value before and after the scroll means the editor moved with its row.
        const auto offset = [&] {
            return first->mapTo(pane.get(), QPoint()) -
                   list->viewport()->mapTo(pane.get(), list->visualRect(index).topLeft());
        };
        const QPoint before = offset();
        ASSERT_GE(bar->maximum(), 120);
        bar->setValue(120);
        // Lets the queued layout and focus changes run before the checks.
        test::spin(50ms);
        if (c.staysInView) {
            ASSERT_NE(list->indexWidget(index), nullptr);
            EXPECT_EQ(offset(), before) << "over its row";
            EXPECT_TRUE(first->isVisible());
            QTest::keyClick(first, Qt::Key_Escape);
        } else {
            EXPECT_EQ(list->indexWidget(index), nullptr) << "closed";
            EXPECT_TRUE(list->hasFocus());
        }
        // In both cases the row ends with no editor: it was closed by Escape or by leaving the
        // view.
        EXPECT_EQ(list->indexWidget(index), nullptr);
    }
}

// A press on the list's scroll bar scrolls the list and leaves the row's editor open, with
// the focus and its selected text, while the row stays in view: pressed, the list takes the
// focus from nothing but its rows.
TEST_F(HistoryPaneTest, APressOnTheScrollBarKeepsTheRowsEditorOpen) {
    for (int i = 0; i < 12; ++i) {
        log(QString("r%1").arg(i), 60 + i, QString("row %1").arg(i));
    }
    open();
    pane->activateWindow();
    if (!QTest::qWaitForWindowActive(pane.get())) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    QListView* list = pane->list();
    QScrollBar* bar = list->verticalScrollBar();
    // Saved so the test can check later that a press on the bar leaves the list's focus policy as
    // it was.
    const Qt::FocusPolicy policy = list->focusPolicy();
    const QModelIndex index = list->model()->index(3, 0);
    QLineEdit* first = test::openRowEditor(*list, 3, false);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0);
    QWindow* window = pane->windowHandle();
    // A drag of the bar's handle by a little: the row stays in view.
    const QPoint handle = bar->mapTo(pane.get(), QPoint(bar->width() / 2, 6));
    QTest::mouseMove(window, handle);
    QTest::mousePress(window, Qt::LeftButton, {}, handle);
    // A 20 px drag moves the list by only a little, so row 3 stays visible.
    QTest::mouseMove(window, handle + QPoint(0, 20));
    QTest::mouseRelease(window, Qt::LeftButton, {}, handle + QPoint(0, 20));
    test::spin(50ms);
    EXPECT_GT(bar->value(), 0) << "the press scrolled";
    const QRect shown = list->visualRect(index);
    EXPECT_TRUE(shown.top() >= 0 && shown.bottom() < list->viewport()->height()) << "in view";
    ASSERT_NE(list->indexWidget(index), nullptr) << "the editor is open";
    // The press must not move the focus off the editor or clear its selection.
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(first->selectedText(), "row 3");

    // Off the bar, the list takes the focus by a click again: on a row it closes the editor.
    const QPoint row =
        list->viewport()->mapTo(pane.get(), list->visualRect(list->model()->index(5, 0)).center());
    // Row 5 lies off the bar; a click there should reach the list as it would before any press on
    // the bar.
    QTest::mouseMove(window, row);
    EXPECT_EQ(list->focusPolicy(), policy);
    QTest::mouseClick(window, Qt::LeftButton, {}, row);
    test::spin(20ms);
    EXPECT_EQ(list->indexWidget(index), nullptr);
    EXPECT_TRUE(list->hasFocus());
}

// The editor a row opens shows the detail line as the row paints it: each text where the
// row paints it, "⚠ not landed" in the caution colour, so nothing moves when it opens. Also
// in Japanese, whose texts come from a fallback font taller than the row's own.
TEST_F(HistoryPaneTest, ARowsEditorShowsTheDetailLineAsTheRowPaintsIt) {
    // row is 0 for entry b (newer, not landed, no count) and 1 for entry a; parts is how many
    // detail fields the editor should show.
    struct Case {
        const char* name;
        const char* translation;  // null: the source texts
        const char* language;
        int row;
        int parts;
    };
    const Case cases[] = {
        {"not landed, no word count", nullptr, "en", 0, 4},
        {"landed, with words", nullptr, "en", 1, 5},
        {"Japanese, not landed, no word count", "ja", "ja", 0, 4},
        {"Japanese, landed, with words", "ja", "ja", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept in an optional scoped to the case, so the language is removed before the next case.
        std::optional<Translation> translation;
        if (c.translation != nullptr) {
            translation.emplace(c.translation);
            ASSERT_TRUE(translation->loaded());
        }
        // Each case needs a fresh store, because the ids a and b repeat.
        emptyStore();
        log("a", 300, "landed words", "com.apple.Safari", true, 3, c.language);
        log("b", 60, "lost words", "com.example.Mail", false, std::nullopt, c.language);
        open();
        pane->activateWindow();
        if (!QTest::qWaitForWindowActive(pane.get())) {
            GTEST_SKIP() << "the platform does not activate windows";
        }
        QListView* list = pane->list();
        const QModelIndex index = list->model()->index(c.row, 0);
        // Makes the row current before the first grab, so the two images differ only by whatever
        // the editor draws.
        list->setFocus();
        list->setCurrentIndex(index);
        test::spin(20ms);
        // The detail line, below the text line and clear of its selected text.
        const QRect textLine = HistoryRowDelegate::textLineRect(list->visualRect(index));
        const QRect detail(list->viewport()->mapTo(pane.get(), textLine.topLeft()) + QPoint(0, 20),
                           QSize(textLine.width(), 20));
        const QImage painted = pane->grab().toImage();
        QLineEdit* first = test::openRowEditor(*list, c.row, false);
        ASSERT_NE(first, nullptr);
        test::spin(20ms);
        int shownParts = 0;
        // The detail fields sit beside the editor under the same parent; each visible one named
        // "Dictation details" adds 1 through the bool.
        for (QLineEdit* field : first->parentWidget()->findChildren<QLineEdit*>()) {
            shownParts += field->isVisible() &&
                          field->accessibleName() == HistoryRowDelegate::tr("Dictation details");
        }
        EXPECT_EQ(shownParts, c.parts) << "one field per text of the line";
        const QImage edited = pane->grab().toImage();
        int differing = 0;
        for (int y = detail.top(); y <= detail.bottom(); ++y) {
            for (int x = detail.left(); x <= detail.right(); ++x) {
                const QColor a = painted.pixelColor(x, y);
                const QColor b = edited.pixelColor(x, y);
                // A pixel counts when any channel moves by more than 24 of 255: (200,200,200)
                // against (220,230,200) gives max(20,30,0) = 30, so it counts.
                differing += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                       std::abs(a.blue() - b.blue())}) > 24;
            }
        }
        EXPECT_EQ(differing, 0);
        QTest::keyClick(first, Qt::Key_Escape);
        EXPECT_EQ(list->indexWidget(index), nullptr);
    }
}

TEST_F(HistoryPaneTest, SummaryLineSpellsOutTheWeekAndTheRetention) {
    // Set before open() so that the model reads retention as off.
    AppPreferences::setTranscriptRetention(false, defaults);
    // Two dictations, one landed: 1 of 2 is 50%, and 7 + 5 gives 12 words; no text is stored.
    log("a", 60, std::nullopt, "com.apple.Safari", true, 7);
    log("b", 90, std::nullopt, "com.apple.Safari", false, 5);
    open();
    QStringList texts;
    for (KitText* text : pane->summaryLine()->findChildren<KitText*>()) {
        texts.append(text->text());
    }
    EXPECT_EQ(texts.join(' ').toStdString(),
              "This week · 2 dictations · 50% landed · 12 words · transcript history off");
}

// A count of one takes the singular, in the summary and in the rows, as each language words
// it: never "1 words" or "1 dictations".
TEST_F(HistoryPaneTest, CountsTakeEachLanguagesPluralForm) {
    struct Case {
        const char* language;
        std::vector<std::int64_t> words;  // per dictation, oldest first
        QString dictations;               // the summary's counts
        QString totalWords;
        QStringList rowWords;  // the rows' counts, newest first
    };
    const Case cases[] = {
        {"en", {1}, "1 dictation", "1 word", {"1 word"}},
        {"en", {1, 4}, "2 dictations", "5 words", {"4 words", "1 word"}},
        {"es", {1}, "1 dictado", "1 palabra", {"1 palabra"}},
        {"es", {1, 4}, "2 dictados", "5 palabras", {"4 palabras", "1 palabra"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.words.size());
        // Loaded even for "en", so the English plural forms come from the compiled file as well.
        Translation translation(c.language);
        ASSERT_TRUE(translation.loaded());
        emptyStore();
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            // Ages 300 - i make d0 the oldest, so the rows show the counts in reverse: {1, 4} is
            // shown as "4 words", "1 word".
            log(QString("d%1").arg(i), 300 - static_cast<std::int64_t>(i), "text",
                "com.apple.Safari", true, c.words[i]);
        }
        open();
        QStringList summary;
        for (KitText* text : pane->summaryLine()->findChildren<KitText*>()) {
            summary.append(text->text());
        }
        EXPECT_TRUE(summary.contains(c.dictations)) << summary.join(' ').toStdString();
        EXPECT_TRUE(summary.contains(c.totalWords)) << summary.join(' ').toStdString();
        QStringList rowWords;
        for (int row = 0; row < pane->list()->model()->rowCount(); ++row) {
            QLineEdit* first = test::openRowEditor(*pane->list(), row, false);
            ASSERT_NE(first, nullptr);
            // Among the editor's siblings, only the non-empty fields named "Dictation details" are
            // read; index 3 is the word count.
            const QList<QLineEdit*> details = first->parentWidget()->findChildren<QLineEdit*>();
            // The detail line's texts: time, app, language, words, landed.
            QStringList parts;
            for (QLineEdit* field : details) {
                if (field->accessibleName() == HistoryRowDelegate::tr("Dictation details") &&
                    !field->text().isEmpty()) {
                    parts.append(field->text());
                }
            }
            ASSERT_EQ(parts.size(), 5) << parts.join(" | ").toStdString();
            rowWords.append(parts[3]);
            QTest::keyClick(first, Qt::Key_Escape);
        }
        EXPECT_EQ(rowWords.join(" | ").toStdString(), c.rowWords.join(" | ").toStdString());
    }
}

TEST_F(HistoryPaneTest, SearchFiltersInMemoryAndFilterChangesReadTheStore) {
    log("a", 300, "alpha");
    log("b", 60, "beta", "com.example.Mail");
    open();
    // Written after the load: only a store query can find it.
    log("c", 30, "alphabet");
    type("alp");
    EXPECT_EQ(shownIds(), QStringList({"a"})) << "the search narrows at once, without the store";
    EXPECT_EQ(model->searchText(), "alp");

    type("");
    // Calls the picker's activated path directly, as a menu choice would, which starts a store
    // query.
    pane->appPicker()->activated(QString("com.apple.Safari"));
    // The query finds c, which is newer than a, so it is listed first.
    ASSERT_TRUE(test::waitUntil([&] { return shownIds() == QStringList({"c", "a"}); }, 10s));
    EXPECT_EQ(model->appFilter(), std::optional<QString>("com.apple.Safari"));
}

// Each filter's menu lists its choices in order with no mark on any, the one in force
// included: the face shows the current choice.
TEST_F(HistoryPaneTest, FilterMenusListTheirChoicesWithoutMarks) {
    log("a", 300, "alpha");
    log("b", 60, "beta", "com.example.Mail");
    open();
    // A non-default choice, so each menu can be checked for the absence of a mark on the choice in
    // force.
    pane->appPicker()->activated(QString("com.example.Mail"));
    ASSERT_TRUE(test::waitUntil([&] { return shownIds() == QStringList({"b"}); }, 10s));
    for (HalvoroMenuPicker* picker :
         {pane->appPicker(), pane->languagePicker(), pane->timePicker()}) {
        SCOPED_TRACE(picker->accessibleName().toStdString());
        QMenu* menu = picker->openMenu();
        ASSERT_NE(menu, nullptr);
        QStringList items;
        QStringList labels;
        // Every item must be plain, with no check state and no icon, and the items must match the
        // picker's options in order.
        for (QAction* item : menu->actions()) {
            EXPECT_FALSE(item->isCheckable()) << item->text().toStdString();
            EXPECT_TRUE(item->icon().isNull()) << item->text().toStdString();
            items << item->text();
        }
        for (const KitOption& option : picker->options()) {
            labels << option.label;
        }
        EXPECT_EQ(items, labels);
        menu->close();
        // Lets the closed menu go away before the next picker opens its own.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(pane->appPicker()->currentLabel(), "Mail");
}

// Tab walks the filter row as it reads, left to right, also after the app and language
// menus were rebuilt for a new list of apps.
TEST_F(HistoryPaneTest, TabWalksTheFilterRowAsItReads) {
    log("a", 300, "alpha");
    open();
    // Follows the focus chain from the search editor and keeps the visible, tab-focusable
    // descendants of the pane, stopping after three or after one full loop.
    const auto walk = [this] {
        QStringList names;
        QWidget* start = pane->searchField()->editor();
        for (QWidget* at = start->nextInFocusChain(); at != start && names.size() < 3;
             at = at->nextInFocusChain()) {
            if (at->isVisibleTo(pane.get()) && (at->focusPolicy() & Qt::TabFocus) &&
                pane->isAncestorOf(at)) {
                names << at->accessibleName();
            }
        }
        return names;
    };
    const QStringList expected{"App filter", "Language filter", "Time filter"};
    EXPECT_EQ(walk(), expected);
    // A second app changes the app list; after the reload the picker is a new widget, and the walk
    // must still read left to right.
    log("b", 60, "beta", "com.example.Mail");
    HalvoroMenuPicker* before = pane->appPicker();
    waitForReload();
    ASSERT_NE(pane->appPicker(), before) << "the new app rebuilds the menu";
    EXPECT_EQ(walk(), expected);
}

TEST_F(HistoryPaneTest, TheLastChosenFilterWinsOverlappingReloads) {
    // Two hundred Safari rows give each reload work to do, so the three quick choices below can
    // overlap.
    for (int i = 0; i < 200; ++i) {
        log(QString("s%1").arg(i), 100 + i, "safari text");
    }
    log("m", 50, "mail text", "com.example.Mail");
    open();
    // An empty QVariant, then Safari, then Mail, with no waiting between them; only the last
    // choice may show.
    pane->appPicker()->activated(QVariant());
    pane->appPicker()->activated(QString("com.apple.Safari"));
    pane->appPicker()->activated(QString("com.example.Mail"));
    // Waiting before and after the result appears lets any older reload finish, which shows that
    // it cannot replace the Mail rows.
    test::spin(300ms);
    ASSERT_TRUE(test::waitUntil([&] { return shownIds() == QStringList({"m"}); }, 10s));
    test::spin(200ms);
    EXPECT_EQ(shownIds(), QStringList({"m"}));
    EXPECT_EQ(pane->appPicker()->currentLabel(), "Mail");
}

TEST_F(HistoryPaneTest, EmptyStatesFollowRetentionAndTheTypedSearch) {
    struct Case {
        const char* name;
        bool retention;
        QString search;
        bool searchHint;
        bool retentionHint;
    };
    // No entries are logged, so every case ends empty; spaces alone still count as a search, and
    // retention off adds its own hint.
    const Case cases[] = {
        {"retention on, no search", true, "", false, false},
        {"retention on, a search", true, "zzz", true, false},
        {"retention on, spaces only", true, "   ", true, false},
        {"retention off", false, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open(), because the model reads retention only when it is built.
        AppPreferences::setTranscriptRetention(c.retention, defaults);
        open();
        type(c.search);
        ASSERT_FALSE(pane->list()->isVisibleTo(pane.get()));
        EXPECT_TRUE(pane->emptyState()->isVisibleTo(pane.get()));
        EXPECT_FALSE(pane->exportButton()->isEnabled());
        QStringList shown;
        for (KitText* text : pane->emptyState()->findChildren<KitText*>()) {
            if (text->isVisibleTo(pane.get())) {
                shown.append(text->text());
            }
        }
        EXPECT_EQ(shown.first(), "No dictations match.");
        EXPECT_EQ(shown.contains("Search matches your stored transcript text only."), c.searchHint);
        // The headline plus one line for each hint that applies: for example, a search with
        // retention on gives 1 + 1 + 0 = 2.
        EXPECT_EQ(shown.size(), 1 + int(c.searchHint) + int(c.retentionHint));
    }
}

TEST_F(HistoryPaneTest, CopyPutsTheCurrentRowsTextOnTheClipboard) {
    log("a", 300, std::nullopt);
    // b is newer, so it is row 0; its markup and %1 must reach the clipboard unchanged.
    log("b", 60, "copy <i>me</i> %1");
    open();
    pane->list()->setCurrentIndex(pane->list()->model()->index(0, 0));
    ASSERT_TRUE(pane->copyButton()->isVisible());
    EXPECT_EQ(pane->copyButton()->accessibleName(), "Copy this dictation");
    EXPECT_EQ(pane->copyButton()->toolTip(), "Copy");
    QGuiApplication::clipboard()->clear();
    pane->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copy <i>me</i> %1");

    // A known value on the clipboard shows whether a later copy wrote anything.
    QGuiApplication::clipboard()->setText("unchanged");
    pane->list()->setFocus();
    // Row 1 is entry a, which has no text, so the copy button hides and Ctrl+C leaves the
    // clipboard as it was.
    QTest::keyClick(pane->list(), Qt::Key_Down);
    EXPECT_EQ(pane->list()->currentIndex().row(), 1);
    EXPECT_FALSE(pane->copyButton()->isVisible()) << "a row without text has nothing to copy";
    QTest::keyClick(pane->list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "unchanged");
    // Back on row 0, Ctrl+C copies the text again, just as the button did.
    QTest::keyClick(pane->list(), Qt::Key_Up);
    QTest::keyClick(pane->list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copy <i>me</i> %1");
}

TEST_F(HistoryPaneTest, ExportWritesExactlyTheVisibleRows) {
    log("a", 300, "alpha");
    log("b", 60, "beta");
    QTemporaryDir folder;
    // Set before the click so the stub answers; the temporary folder is removed when the test
    // ends.
    chosenPath = folder.filePath("out.tsv");
    open();
    // The search leaves only beta visible, and the export must contain only that row.
    type("bet");
    QSignalSpy finished(pane.get(), &HistoryPaneView::exportFinished);
    pane->exportButton()->click();
    // Waits up to 10 s for the signal; its first argument tells whether the write succeeded.
    ASSERT_TRUE(finished.wait(10'000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].proposedName, "halvoro-history.tsv");
    EXPECT_EQ(requests[0].defaultSuffix, "tsv");
    QFile file(*chosenPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_EQ(written, model->exportTSV());
    // Newlines plus one when there is no trailing newline: "header\nbeta\n" gives 2 + 0 = 2 lines.
    EXPECT_EQ(written.count('\n') + (written.endsWith('\n') ? 0 : 1), 2) << "header and beta";
    EXPECT_TRUE(written.contains("beta"));
    EXPECT_FALSE(written.contains("alpha"));
    EXPECT_FALSE(model->statusMessage().has_value());
}

TEST_F(HistoryPaneTest, AFailedWriteSaysSoAndACancelChangesNothing) {
    log("a", 60, "alpha");
    open();
    // chosenPath is still unset here, so the stub never calls back and the model must report
    // nothing.
    pane->exportButton()->click();  // cancelled: the chooser never answers
    EXPECT_FALSE(model->statusMessage().has_value());

    // A folder that does not exist makes the write fail, which should give a false result and a
    // visible status line.
    chosenPath = "/nonexistent-folder/out.tsv";
    QSignalSpy finished(pane.get(), &HistoryPaneView::exportFinished);
    pane->exportButton()->click();
    ASSERT_TRUE(finished.wait(10'000));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_EQ(model->statusMessage(), std::optional<QString>("Couldn't write the export file."));
    EXPECT_TRUE(pane->statusLine()->isVisibleTo(pane.get()));
    EXPECT_EQ(pane->statusLine()->text(), "Couldn't write the export file.");
}
