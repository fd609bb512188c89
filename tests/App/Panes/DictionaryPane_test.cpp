/*
 * Drives DictionaryPaneView as a user would, over a SettingsModel built on an in-memory
 * LocalStore. The fixture first seeds terms and repeated corrections into the store. open() then
 * builds the model and the pane, handing the pane fake file choosers that record save requests and
 * answer with chosenPath, or never answer while it is empty. Most changes appear only after the
 * model has done its work, so tests type and click through QTest and then wait with waitUntil or
 * on the fileOperationFinished signal. Other tests compare rendered pixels of buttons, row editors
 * and delegates against the kit, and check the real system file choosers.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "Support/HalvoroControls/SymbolButton.h"

#include <QPainter>
#include "App/Panes/DictionaryPaneView.h"
#include "App/Panes/MiniButtonStyles.h"
#include "App/Panes/SuggestionRowDelegate.h"
#include "App/Panes/TermListModel.h"
#include "App/Panes/TermRowDelegate.h"
#include "Platform/UserDefaults.h"
#include "RowEditor.h"
#include "Settings/SettingsModel.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/SourceBadge.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/UiKit/DarkDesktop.h"
#include "support/UiKit/EveryDesktopAndTheme.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

class DictionaryPaneTest : public ::testing::Test {
  protected:
    // Each test starts from an empty in-memory store with transcript retention on, the setting
    // under which listed suggestions hide the note; one test turns retention off.
    void SetUp() override {
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        auto opened = LocalStore::inMemory();
        ASSERT_TRUE(opened.has_value());
        store = *opened;
        AppPreferences::setTranscriptRetention(true, defaults);
    }

    // Terms get ids t1, t2 and so on from the counter that the model's id-N generator also
    // advances.
    void term(const QString& phrase, const QString& canonical,
              DictionaryEntry::Source source = DictionaryEntry::Source::manual) {
        DictionaryEntry entry;
        entry.id = QString("t%1").arg(++ids);
        entry.phrase = phrase;
        entry.canonical = canonical;
        entry.source = source;
        test::value(store->dictionary.save(entry));
    }

    // Inserts the same original and corrected pair times times, each row with its own id; three
    // such rows yield the single suggestion row that openWithATermAndASuggestion waits for.
    void correction(const QString& original, const QString& corrected, int times) {
        for (int i = 0; i < times; ++i) {
            test::value(store->corrections.insert(CorrectionEntry{
                QString("c%1").arg(++corrections), std::nullopt, original, corrected, "{}", 100}));
        }
    }

    // Builds the model and pane from whatever has been seeded so far. The model is given a
    // function that always returns 5000 and default callbacks. The save chooser records each
    // request, and both choosers call back only while chosenPath is set, so an empty chosenPath
    // behaves like a cancelled dialog.
    void open() {
        model = std::make_unique<SettingsModel>(
            store->dictionary, store->corrections, defaults,
            [this] { return QString("id-%1").arg(++ids); }, [] { return std::int64_t(5000); },
            SettingsModel::Callbacks{});
        pane = std::make_unique<DictionaryPaneView>(
            model.get(),
            [this](QWidget*, const SaveFileRequest& request, std::function<void(QString)> chosen) {
                saveRequests.append(request);
                if (chosenPath) {
                    chosen(*chosenPath);
                }
            },
            [this](QWidget*, const QStringList&, std::function<void(QString)> chosen) {
                if (chosenPath) {
                    chosen(*chosenPath);
                }
            });
        // Shown at a fixed size so that geometry and pixel checks see the same layout in every
        // test.
        pane->resize(760, 700);
        pane->show();
        settle();
    }

    // Spins the event loop for 300 ms with no condition, for checks that something did not happen
    // or for repaints to land.
    void settle() { test::spin(300ms); }

    // The pane with one term and one suggestion shown; false when they did not show.
    bool openWithATermAndASuggestion() {
        term("sequel", "SQL");
        correction("kubernetis", "Kubernetes", 3);
        open();
        // Polls for up to ten seconds, since both lists fill only after the model has read the
        // store.
        return test::waitUntil(
            [&] {
                return shownTerms().size() == 1 && pane->suggestionList()->model()->rowCount() == 1;
            },
            10s);
    }

    // Reads the display text of column 0 of the term list, which is the canonical spelling: a term
    // saved as sequel/SQL shows as "SQL".
    QStringList shownTerms() const {
        QStringList terms;
        auto* rows = pane->termList()->model();
        for (int i = 0; i < rows->rowCount(); ++i) {
            terms.append(rows->index(i, 0).data().toString());
        }
        return terms;
    }

    // Clears and then types, so each query replaces the previous one. Typing an empty string sends
    // no keystroke and therefore no textEdited, so the signal is emitted by hand to make the pane
    // refilter to everything.
    void search(const QString& text) {
        pane->searchField()->editor()->clear();
        QTest::keyClicks(pane->searchField()->editor(), text);
        if (text.isEmpty()) {
            emit pane->searchField()->textEdited({});
        }
    }

    // The spy is attached before the click, so a finish signalled during the click itself is still
    // caught; the result is the status message afterwards, nullopt when none was set.
    std::optional<QString> runFileOperation(QAbstractButton* button) {
        QSignalSpy finished(pane.get(), &DictionaryPaneView::fileOperationFinished);
        button->click();
        EXPECT_TRUE(finished.wait(10'000));
        return model->statusMessage();
    }

    UserDefaults defaults;
    std::shared_ptr<LocalStore> store;
    std::unique_ptr<SettingsModel> model;
    std::unique_ptr<DictionaryPaneView> pane;
    // Every request the save chooser received, in order.
    QList<SaveFileRequest> saveRequests;
    // The path the fake choosers answer with; nullopt leaves their callback uncalled.
    std::optional<QString> chosenPath;
    int ids = 0;
    int corrections = 0;
};

}  // namespace

// With no terms the empty text shows, the subtitle counts zero and export is disabled.
TEST_F(DictionaryPaneTest, AnEmptyDictionarySaysSoAndCannotExport) {
    open();
    settle();
    EXPECT_EQ(pane->termsEmptyText()->text(),
              "No terms yet. Add names, jargon, or brand names below.");
    EXPECT_TRUE(pane->termsEmptyText()->isVisibleTo(pane.get()));
    EXPECT_EQ(pane->termsCard()->subtitle()->text(), "0 terms — snapped to these exact spellings.");
    EXPECT_FALSE(pane->exportButton()->isEnabled());
    EXPECT_EQ(pane->suggestionNote()->text(),
              "No suggestions yet. Words you correct repeatedly after dictating will show up "
              "here.");
}

TEST_F(DictionaryPaneTest, ATermsTextOpensForSelectionByF2OrADoubleClick) {
    term("kube", "Kubernetes");
    open();
    settle();
    // F2 and a double click must both open the same read-only editor with the canonical text
    // selected; Escape closes it before the next way is tried.
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double click" : "F2");
        QLineEdit* editor = test::openRowEditor(*pane->termList(), 0, doubleClick);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isReadOnly());
        EXPECT_EQ(editor->selectedText(), "Kubernetes");
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

TEST_F(DictionaryPaneTest, SearchLooksAtBothTextsAndEchoesTheQueryAsTyped) {
    term("sequel", "SQL");
    term("iphone", "iPhone");
    term("Halvoro", "Halvoro");
    open();
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().size() == 3; }, 10s));
    EXPECT_EQ(shownTerms(), QStringList({"Halvoro", "iPhone", "SQL"})) << "the model's order";
    struct Case {
        QString query;
        QStringList shown;
        QString empty;  // the no-match text, when nothing matches
    };
    // Matching ignores case and also looks at the phrase, so "SEQ" finds sequel's SQL. A blank
    // query shows every term. A query holding markup and %1 reappears in the no-match text exactly
    // as typed, spaces included, and as plain text, so neither the markup nor the placeholder is
    // interpreted.
    const Case cases[] = {
        {"sql", {"SQL"}, {}},
        {"SEQ", {"SQL"}, {}},
        {"   ", {"Halvoro", "iPhone", "SQL"}, {}},
        {" <b>%1</b> ", {}, "No terms match “ <b>%1</b> ”."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        search(c.query);
        EXPECT_EQ(shownTerms(), c.shown);
        EXPECT_EQ(pane->termsEmptyText()->isVisibleTo(pane.get()), !c.empty.isEmpty());
        if (!c.empty.isEmpty()) {
            EXPECT_EQ(pane->termsEmptyText()->text(), c.empty);
            EXPECT_EQ(pane->termsEmptyText()->textFormat(), Qt::PlainText);
        }
        // The subtitle counts every term in the dictionary, not the matches, so it stays at 3 for
        // each query.
        EXPECT_EQ(pane->termsCard()->subtitle()->text(),
                  "3 terms — snapped to these exact spellings.");
    }
}

TEST_F(DictionaryPaneTest, TheFormAddsEditsAndKeepsItsTextsOnARefusal) {
    term("sequel", "SQL");
    open();
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().size() == 1; }, 10s));
    EXPECT_FALSE(pane->submitButton()->isEnabled());
    // A phrase of spaces and a tab counts as blank, so the button stays disabled even though a
    // spelling is there.
    QTest::keyClicks(pane->phraseField(), "  \t");
    QTest::keyClicks(pane->spellingField(), "x");
    EXPECT_FALSE(pane->submitButton()->isEnabled()) << "a blank phrase";

    // A duplicate is the model's to refuse; the texts stay.
    pane->phraseField()->setText("sequel");
    pane->spellingField()->setText("Sequel");
    ASSERT_TRUE(pane->submitButton()->isEnabled());
    pane->submitButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return model->statusMessage().has_value(); }, 10s));
    EXPECT_EQ(*model->statusMessage(), "“sequel” is already in your dictionary.");
    EXPECT_EQ(pane->phraseField()->text(), "sequel");
    EXPECT_TRUE(pane->statusLine()->isVisibleTo(pane.get()));

    // A new phrase is added, the form empties and no term is being edited.
    pane->phraseField()->setText("kubectl");
    pane->spellingField()->setText("kubectl");
    pane->submitButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().size() == 2; }, 10s));
    EXPECT_TRUE(pane->phraseField()->text().isEmpty());
    EXPECT_FALSE(pane->editingID().has_value());

    // Return on the current term edits it; Save writes the change and goes back to adding.
    pane->termList()->setFocus();
    // Return on the current row opens it in the form: its spelling fills the field, and the button
    // turns into Save with Cancel beside it.
    pane->termList()->setCurrentIndex(pane->termList()->model()->index(0, 0));
    const QString first = shownTerms().first();
    QTest::keyClick(pane->termList(), Qt::Key_Return);
    ASSERT_TRUE(pane->editingID().has_value());
    EXPECT_EQ(pane->spellingField()->text(), first);
    EXPECT_EQ(pane->submitButton()->title(), "Save");
    EXPECT_TRUE(pane->cancelButton()->isVisibleTo(pane.get()));
    pane->spellingField()->setText(first + "2");
    pane->submitButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().contains(first + "2"); }, 10s));
    // After the save the form goes back to adding, and Cancel is hidden.
    EXPECT_FALSE(pane->editingID().has_value());
    EXPECT_FALSE(pane->cancelButton()->isVisibleTo(pane.get()));
}

// Return in the form does what the form's button would: nothing while a text is missing
// (from the first field it moves on to the second), an add, or while editing a save.
TEST_F(DictionaryPaneTest, ReturnInTheFormSubmitsWhenItsButtonWould) {
    term("sequel", "SQL");
    open();
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().size() == 1; }, 10s));
    pane->activateWindow();
    // Focus moves between fields only in an active window, so the focus checks run only when
    // activation succeeded; the other checks hold either way.
    const bool active = QTest::qWaitForWindowActive(pane.get());

    pane->phraseField()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(pane->phraseField(), "kube");
    QTest::keyClick(pane->phraseField(), Qt::Key_Return);
    if (active) {
        EXPECT_TRUE(pane->spellingField()->hasFocus()) << "on to the missing spelling";
    }
    // Spaces alone make a blank spelling: Return adds nothing and sets no status message, and the
    // phrase stays for the user to finish.
    QTest::keyClicks(pane->spellingField(), "   ");
    QTest::keyClick(pane->spellingField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(shownTerms(), QStringList({"SQL"})) << "a blank spelling adds nothing";
    EXPECT_FALSE(model->statusMessage().has_value());
    EXPECT_EQ(pane->phraseField()->text(), "kube");

    pane->spellingField()->setText("Kubernetes");
    QTest::keyClick(pane->spellingField(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().size() == 2; }, 10s));
    EXPECT_TRUE(pane->phraseField()->text().isEmpty());
    EXPECT_TRUE(pane->spellingField()->text().isEmpty());
    if (active) {
        EXPECT_TRUE(pane->phraseField()->hasFocus()) << "ready for the next term";
    }

    // beginEditing takes a row index in the list, found here by the row's shown text.
    pane->beginEditing(static_cast<int>(shownTerms().indexOf("SQL")));
    ASSERT_TRUE(pane->editingID().has_value());
    pane->spellingField()->setText("SQL Server");
    QTest::keyClick(pane->phraseField(), Qt::Key_Return);  // both texts there: it saves
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().contains("SQL Server"); }, 10s));
    EXPECT_FALSE(pane->editingID().has_value());
    EXPECT_EQ(shownTerms().size(), 2);
}

// The form's button says when it cannot add: disabled, it pales on any desktop, in either
// theme, yet stays a button on the canvas.
TEST_F(DictionaryPaneTest, AddLooksDisabledUntilBothTextsAreThere) {
    // Runs the check once for each desktop palette and theme; theme names the run in the saved
    // shots.
    test::onEveryDesktopAndTheme([](const QPalette&, const char* theme) {
        DictionaryPaneView view(nullptr);
        view.resize(760, 700);
        view.show();
        QCoreApplication::processEvents();
        StyledButton* add = view.submitButton();
        // Samples the button 5 px in from its left edge at half height, in the grab of the whole
        // pane, so the colour is the button as composed on the canvas.
        const auto face = [&] {
            const QPoint at = add->mapTo(&view, QPoint(5, add->height() / 2));
            return view.grab().toImage().pixelColor(at);
        };
        ASSERT_FALSE(add->isEnabled());
        const QImage disabledShot = view.grab().toImage();
        const QColor disabled = face();
        view.phraseField()->setText("kube");
        view.spellingField()->setText("Kubernetes");
        ASSERT_TRUE(add->isEnabled());
        const QColor enabled = face();
        // Disabled must be more than 25 lightness units lighter than enabled, and must still
        // differ from the canvas colour.
        EXPECT_GT(disabled.lightness(), enabled.lightness() + 25)
            << disabled.name().toStdString() << " vs " << enabled.name().toStdString();
        EXPECT_NE(disabled, HalvoroTheme::canvas());
        // Setting HALVORO_SHOTS to a folder saves the disabled form, from 420 px left of the
        // button to 12 px around it, one file per theme.
        if (const QString shots = qEnvironmentVariable("HALVORO_SHOTS"); !shots.isEmpty()) {
            const QRect form = add->geometry().adjusted(-420, -12, 12, 12);
            disabledShot.copy(form).save(
                QStringLiteral("%1/dictionary-add-disabled-%2.png").arg(shots, theme));
        }
    });
}

// Add pressed from the keyboard leaves the focus in the form's first field, whether the term
// went in (the emptied form disables the button, which would pass the focus on to the
// sidebar) or was refused as a duplicate.
TEST_F(DictionaryPaneTest, AddLeavesTheFocusInThePhraseField) {
    term("sequel", "SQL");
    open();
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().size() == 1; }, 10s));
    pane->activateWindow();
    if (!QTest::qWaitForWindowActive(pane.get())) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    struct Case {
        const char* name;
        const char* phrase;
        int terms;
    };
    const Case cases[] = {{"a refused duplicate", "sequel", 1}, {"a new term", "kubectl", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->phraseField()->setText(QString::fromLatin1(c.phrase));
        pane->spellingField()->setText(QStringLiteral("Spelling"));
        // Space on the focused button presses it as the keyboard would; in both cases the focus
        // must then end up in the phrase field.
        pane->submitButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pane->submitButton(), Qt::Key_Space);
        // Only the duplicate keeps a single term, and only it sets a status message; waiting on
        // both tells a refusal apart from an add that is still under way.
        const bool refused = c.terms == 1;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return shownTerms().size() == c.terms &&
                       model->statusMessage().has_value() == refused;
            },
            10s));
        settle();
        EXPECT_TRUE(pane->phraseField()->hasFocus())
            << QApplication::focusWidget()->metaObject()->className();
    }
}

// A refusal speaks of the phrase it refused: it goes once that leaves the form, and only
// then; a message the form did not cause stays.
TEST_F(DictionaryPaneTest, ARefusalGoesWithTheTextsItRefused) {
    term("sequel", "SQL");
    open();
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().size() == 1; }, 10s));
    const auto refuse = [&] {
        pane->phraseField()->setText("sequel");
        pane->spellingField()->setText("Sequel");
        pane->submitButton()->click();
        ASSERT_TRUE(test::waitUntil([&] { return model->statusMessage().has_value(); }, 10s));
        EXPECT_TRUE(pane->statusLine()->isVisibleTo(pane.get()));
    };

    // Clearing the spelling alone keeps the refusal; clearing the phrase removes both the model's
    // message and the status line.
    refuse();
    pane->spellingField()->clear();
    EXPECT_TRUE(pane->statusLine()->isVisibleTo(pane.get())) << "the phrase is still there";
    pane->phraseField()->clear();
    EXPECT_FALSE(model->statusMessage().has_value());
    EXPECT_FALSE(pane->statusLine()->isVisibleTo(pane.get()));

    // Any edit that takes the phrase away from the refused text drops the message.
    refuse();
    pane->phraseField()->setText("sequels");  // typing on past the refused text
    EXPECT_FALSE(model->statusMessage().has_value());

    // A message the model set for something else, an export here, survives the form being cleared.
    refuse();
    model->setStatusMessage(QString("Exported 1 terms."));
    pane->phraseField()->clear();
    pane->spellingField()->clear();
    EXPECT_EQ(model->statusMessage(), QString("Exported 1 terms."));
}

TEST_F(DictionaryPaneTest, DeletingTheTermBeingEditedKeepsTheForm) {
    term("sequel", "SQL");
    term("halvo", "Halvoro");
    open();
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().size() == 2; }, 10s));
    pane->termList()->setCurrentIndex(pane->termList()->model()->index(0, 0));
    const QString first = shownTerms().first();
    // The row buttons name the current term for screen readers.
    EXPECT_EQ(pane->editButton()->accessibleName(), "Edit " + first);
    EXPECT_EQ(pane->deleteButton()->accessibleName(), "Delete " + first);
    EXPECT_EQ(pane->deleteButton()->toolTip(), "Delete this term");
    pane->editButton()->click();
    ASSERT_TRUE(pane->editingID().has_value());
    pane->termList()->setFocus();
    // Delete on the list removes the current row even while that term is open in the form.
    QTest::keyClick(pane->termList(), Qt::Key_Delete);
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().size() == 1; }, 10s));
    // The form keeps editing the removed term, and saving it is refused with a message rather than
    // adding the term back.
    EXPECT_TRUE(pane->editingID().has_value());
    pane->submitButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return model->statusMessage().has_value(); }, 10s));
    EXPECT_EQ(*model->statusMessage(), "That term no longer exists.");
    EXPECT_TRUE(pane->editingID().has_value());
}

TEST_F(DictionaryPaneTest, ExportWritesTheTermsAndCountsThemWithoutASingular) {
    term("sequel", "SQL");
    QTemporaryDir folder;
    chosenPath = folder.filePath("terms.txt");
    open();
    ASSERT_TRUE(test::waitUntil([&] { return pane->exportButton()->isEnabled(); }, 10s));
    // One term still reads "1 terms". The chooser proposes halvoro-dictionary.txt, and the written
    // file holds exactly what exportDictionary returns.
    EXPECT_EQ(runFileOperation(pane->exportButton()), std::optional<QString>("Exported 1 terms."));
    ASSERT_EQ(saveRequests.size(), 1);
    EXPECT_EQ(saveRequests[0].proposedName, "halvoro-dictionary.txt");
    QFile file(*chosenPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), model->exportDictionary());

    // A path inside a folder that does not exist makes the write fail, and the failure is reported
    // through the same status message.
    chosenPath = "/nonexistent-folder/terms.txt";
    EXPECT_EQ(runFileOperation(pane->exportButton()),
              std::optional<QString>("Couldn't write the export file."));
}

TEST_F(DictionaryPaneTest, ExportRefusesAnythingButAFileAtThePath) {
    term("sequel", "SQL");
    QTemporaryDir folder;
    const QString fifo = folder.filePath("pipe");
    // A FIFO, a directory and a listening socket stand at paths the chooser will return;
    // QLocalServer::listen creates the socket file in the file system.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    // A special file of our own: a device node cannot be made without privileges, and a
    // failing run must never replace a shared one.
    QLocalServer socket;
    ASSERT_TRUE(socket.listen(folder.filePath("socket")));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return pane->exportButton()->isEnabled(); }, 10s));
    struct Case {
        QString path;
        mode_t type;  // what must still be there afterwards
    };
    // Each of these types must make the export fail and must still be there, of the same type,
    // afterwards.
    const Case cases[] = {
        {fifo, S_IFIFO},
        {folder.filePath("socket"), S_IFSOCK},
        {folder.filePath("folder"), S_IFDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        chosenPath = c.path;
        EXPECT_EQ(runFileOperation(pane->exportButton()),
                  std::optional<QString>("Couldn't write the export file."));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(c.path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type);
    }
    // No regular file remains in the folder, so a failed export leaves nothing beside the special
    // files.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DictionaryPaneTest, ImportReadsOffTheMainThreadAndRefusesWhatIsNotText) {
    QTemporaryDir folder;
    open();
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: a FIFO
        bool imported;
    };
    // The only importable case comes last, so every refusal before it can expect the list still to
    // be empty. The 9 MiB file is larger than the nearly 8 MiB file that the large-import test
    // still imports.
    const Case cases[] = {
        {"invalid UTF-8", QByteArray("caf\xC3(\n", 6), false},
        {"a FIFO", {}, false},
        {"a file past the reader's limit", QByteArray(9 * 1024 * 1024, 'a'), false},
        {"a BOM and two terms", QByteArray("\xEF\xBB\xBFsequel\tSQL\nHalvoro\tHalvoro\n"), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, import1 to import4, so no case reads another case's bytes.
        const QString path = folder.filePath(QString("import%1").arg(++n));
        if (c.bytes.isEmpty()) {
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        chosenPath = path;
        const std::optional<QString> status = runFileOperation(pane->importButton());
        ASSERT_TRUE(status.has_value());
        // A successful import reports something other than the read failure and lists both terms,
        // SQL among them.
        if (c.imported) {
            EXPECT_NE(*status, "Couldn't read that file.");
            EXPECT_TRUE(test::waitUntil([&] { return shownTerms().size() == 2; }, 10s));
            EXPECT_TRUE(shownTerms().contains("SQL"));
        } else {
            EXPECT_EQ(*status, "Couldn't read that file.");
            EXPECT_TRUE(shownTerms().isEmpty());
        }
    }
}

// The suggestion rows' compact buttons: 13-point labels, and each style's own press.
TEST_F(DictionaryPaneTest, CompactButtonsDimByTheirOwnAmountWhenPressed) {
    // The pressed opacity depends on the style: 0.85 for the primary and 0.7 for the ghost.
    const std::vector<std::pair<ButtonStyle, qreal>> cases = {{MiniPrimaryButtonStyle(), 0.85},
                                                              {MiniGhostButtonStyle(), 0.7}};
    for (const auto& [style, pressed] : cases) {
        EXPECT_EQ(style.fontSize, 13);
        StyledButton button(QStringLiteral("Add"), style);
        button.setDown(true);
        EXPECT_DOUBLE_EQ(button.opacity(), pressed);
    }
}

TEST_F(DictionaryPaneTest, AnImportOfTheLargestFileKeepsTheWindowAnswering) {
    // Every allowed byte: 300 terms, each repeated, so the parse is large and the store's
    // share small.
    QByteArray bytes;
    // Lines cycle i from 0 to 299 until the data is within 64 bytes of 8 MiB. Only 300 terms are
    // distinct, and every later line repeats one of them, which the status reports as skipped.
    for (int i = 0; bytes.size() < 8 * 1024 * 1024 - 64; i = (i + 1) % 300) {
        bytes += QStringLiteral("phrase %1\tCanonical %1\n").arg(i).toUtf8();
    }
    QTemporaryDir folder;
    chosenPath = folder.filePath("large.txt");
    QFile file(*chosenPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    open();

    // The probe records the longest time the main thread went without handling events during the
    // import; that time must stay under stallBound.
    test::StallProbe probe;
    const std::optional<QString> status = runFileOperation(pane->importButton());
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->startsWith("Imported 300 terms, skipped ")) << status->toStdString();
    EXPECT_LT(probe.longest(), test::stallBound());
}

TEST_F(DictionaryPaneTest, SuggestionsCanBeAddedOrDismissed) {
    correction("kubernetis", "Kubernetes", 3);
    // A corrected text containing %1 must come through the accessible names unchanged.
    correction("postgres", "Postgres %1", 2);
    open();
    ASSERT_TRUE(
        test::waitUntil([&] { return pane->suggestionList()->model()->rowCount() == 2; }, 10s));
    EXPECT_FALSE(pane->suggestionNote()->isVisibleTo(pane.get()));
    pane->suggestionList()->setCurrentIndex(pane->suggestionList()->model()->index(0, 0));
    const QString corrected = model->suggestions()[0].corrected;
    EXPECT_EQ(pane->acceptButton()->accessibleName(), "Add " + corrected + " to dictionary");
    EXPECT_EQ(pane->dismissButton()->accessibleName(), "Dismiss suggestion " + corrected);
    // Dismiss removes the row at once, while accept goes through the store and has to be waited
    // for.
    pane->dismissButton()->click();
    EXPECT_EQ(pane->suggestionList()->model()->rowCount(), 1) << "dismiss is at once";

    pane->suggestionList()->setCurrentIndex(pane->suggestionList()->model()->index(0, 0));
    const QString next = model->suggestions()[0].corrected;
    pane->acceptButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return shownTerms().contains(next); }, 10s));
}

// On a dark desktop a row's editor stays in the pane's look: its fields let the row show
// through (the lavender box under a suggestion, white under a term), with dark text and the
// kit's selection, never the desktop's black fields and blue selection.
TEST_F(DictionaryPaneTest, RowEditorsKeepThePanesLookOnADarkDesktop) {
    test::RestoredPalette restored;
    QApplication::setPalette(test::darkDesktopPalette());
    ASSERT_TRUE(openWithATermAndASuggestion());
    for (QListView* list : {pane->termList(), pane->suggestionList()}) {
        SCOPED_TRACE(list->objectName().toStdString());
        QLineEdit* field = test::openRowEditor(*list, 0, false);
        ASSERT_NE(field, nullptr);
        settle();
        // Past the end of the text, the field shows what the row painted there.
        const QPoint spot = field->mapTo(pane.get(), QPoint(field->width() - 3, 2));
        // The colour just inside the field's right edge is sampled with the editor open and again
        // after Escape. A difference of at most 3 per channel means the open field paints nothing
        // of its own there.
        const QColor open = pane->grab().toImage().pixelColor(spot);
        QTest::keyClick(field, Qt::Key_Escape);
        settle();
        const QColor closed = pane->grab().toImage().pixelColor(spot);
        const int apart =
            std::max({std::abs(open.red() - closed.red()), std::abs(open.green() - closed.green()),
                      std::abs(open.blue() - closed.blue())});
        EXPECT_LE(apart, 3) << open.name().toStdString() << " over " << closed.name().toStdString();
        // The row beneath is light, the field's text has lightness below 128, and its selection
        // uses the kit's violet rather than the desktop's highlight.
        EXPECT_GT(closed.lightness(), 200) << "the row is light";
        const QPalette colours = field->palette();
        EXPECT_LT(colours.color(QPalette::Text).lightness(), 128);
        EXPECT_EQ(colours.color(QPalette::Highlight), HalvoroTheme::violet());
    }
}

// A row's editor lies beside its list for screen readers, yet Tab walks it as if it were
// inside: from the list into its fields, then on to what follows the list.
TEST_F(DictionaryPaneTest, TabLeavesARowEditorForWhatFollowsItsList) {
    ASSERT_TRUE(openWithATermAndASuggestion());
    pane->activateWindow();
    if (!QTest::qWaitForWindowActive(pane.get())) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    const std::pair<QListView*, QWidget*> cases[] = {
        {pane->termList(), pane->editButton()}, {pane->suggestionList(), pane->acceptButton()}};
    for (const auto& [list, next] : cases) {
        SCOPED_TRACE(list->objectName().toStdString());
        QLineEdit* first = test::openRowEditor(*list, 0, false);
        ASSERT_NE(first, nullptr);
        // The editor's field sits in a container whose parent is not the list itself.
        EXPECT_NE(first->parentWidget()->parentWidget(), list) << "beside the list";
        QTest::keyClick(first, Qt::Key_Tab);
        QWidget* second = QApplication::focusWidget();
        ASSERT_NE(second, nullptr);
        // Tab from the first field reaches a sibling in the same container. Tab again leaves for
        // the widget after the list: Edit for terms, Add for suggestions.
        EXPECT_EQ(second->parentWidget(), first->parentWidget()) << "the row's second field";
        QTest::keyClick(second, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST(TermRowTest, TheSourceBadgeIsTheKitsBadge) {
    UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    struct Case {
        DictionaryEntry::Source source;
        SourceBadge::Kind kind;
        const char* text;
        QColor fill;
    };
    const Case cases[] = {
        {DictionaryEntry::Source::manual, SourceBadge::Kind::manual, "manual",
         HalvoroTheme::chipVioletBg()},
        {DictionaryEntry::Source::suggested, SourceBadge::Kind::suggested, "suggested",
         HalvoroTheme::cautionBg()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DictionaryEntry entry;
        entry.id = "t1";
        entry.phrase = "kube";
        entry.canonical = "Kubernetes";
        entry.source = c.source;
        TermListModel model;
        model.show({entry});
        TermRowDelegate delegate;
        // The delegate paints one row onto a white image. A SourceBadge of the same kind is then
        // rendered alone onto white, at the size of the rect where the row placed its badge.
        QImage row(600, TermRowDelegate::kRowHeight, QImage::Format_ARGB32_Premultiplied);
        row.fill(Qt::white);
        {
            QPainter painter(&row);
            QStyleOptionViewItem option;
            option.rect = row.rect();
            delegate.paint(&painter, option, model.index(0, 0));
        }
        const QRect at =
            TermRowDelegate::badgeRect(row.rect(), c.kind == SourceBadge::Kind::suggested);
        SourceBadge badge(c.kind, c.text);
        // The badge rect must equal the widget's own size hint, so the two images line up pixel
        // for pixel.
        EXPECT_EQ(at.size(), badge.sizeHint());
        badge.resize(at.size());
        QImage alone(at.size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::white);
        badge.render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage painted = row.copy(at);
        int differing = 0;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                const QColor a = painted.pixelColor(x, y);
                const QColor b = alone.pixelColor(x, y);
                // A pixel counts as differing when its red, green and blue differences add up to
                // more than 24; at most one pixel in 50 may differ.
                differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                 std::abs(a.blue() - b.blue()) >
                             24;
            }
        }
        EXPECT_LE(differing, alone.width() * alone.height() / 50)
            << "the row paints the badge as the widget does";
        // The badge's fill over the white row.
        const QColor shown = row.pixelColor(at.left() + 3, at.center().y());
        // Alpha blending over white: each channel is 255 × (1 − alpha × (1 − channel)). For
        // example, a fill with alpha 0.5 and red 0.2 gives 255 × 0.6 = 153.
        const auto over = [&](qreal channel) {
            return 255 * (1 - c.fill.alphaF() * (1 - channel));
        };
        EXPECT_NEAR(shown.red(), over(c.fill.redF()), 4);
        EXPECT_NEAR(shown.green(), over(c.fill.greenF()), 4);
        EXPECT_NEAR(shown.blue(), over(c.fill.blueF()), 4);
    }
}

TEST(SuggestionRowTest, TheDetailInsertsTheOriginalInOnePass) {
    // The original is put into the text in a single pass, so the %1 and %2 inside it stay as
    // written instead of being substituted again.
    EXPECT_EQ(SuggestionRowDelegate::detail("%2 and %1", 4).toStdString(),
              "heard as “%2 and %1” · corrected 4×");
}

TEST_F(DictionaryPaneTest, WithRetentionOffTheNoteStandsAboveListedSuggestions) {
    correction("kubernetis", "Kubernetes", 3);
    // With retention off the note stands above the list and is shown even while a suggestion is
    // listed.
    AppPreferences::setTranscriptRetention(false, defaults);
    open();
    ASSERT_TRUE(
        test::waitUntil([&] { return pane->suggestionList()->model()->rowCount() == 1; }, 10s));
    EXPECT_TRUE(pane->suggestionNote()->isVisibleTo(pane.get()));
    EXPECT_TRUE(pane->suggestionNote()->text().startsWith("Suggestions come from corrections"));
}

// The system's choosers open in the home folder, not in the folder the program was started
// from; the save chooser proposes its name there.
TEST(FileChoosersTest, OpenInTheHomeFolderWhereverTheProgramStarted) {
    UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    // The working directory is moved to a temporary folder, so a chooser that followed it would
    // open there instead of at home; it is set back at the end.
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    QWidget window;
    window.show();
    // Both choosers are created as children of window, so findChildren finds the two dialogs;
    // neither callback is expected to run.
    systemOpenFileChooser()(&window, {"Text files (*.txt)"}, [](const QString&) {});
    systemSaveFileChooser()(&window, {"halvoro-dictionary.txt", {"Plain text (*.txt)"}, "txt"},
                            [](const QString&) {});
    const QList<QFileDialog*> dialogs = window.findChildren<QFileDialog*>();
    ASSERT_EQ(dialogs.size(), 2);
    for (QFileDialog* dialog : dialogs) {
        SCOPED_TRACE(dialog->acceptMode() == QFileDialog::AcceptOpen ? "open" : "save");
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir::home().canonicalPath());
        // The save dialog preselects the proposed name inside the home folder.
        if (dialog->acceptMode() == QFileDialog::AcceptSave) {
            EXPECT_EQ(dialog->selectedFiles(),
                      QStringList({QDir::home().filePath("halvoro-dictionary.txt")}));
        }
        // Rejecting closes each dialog without choosing a file.
        dialog->reject();
    }
    QDir::setCurrent(started);
}
