/*
 * Tests the writing-and-style pane. It checks which labels are looked up and which stay verbatim,
 * that every control writes through SettingsModel to defaults, and how stored values outside the
 * option lists show. It also covers the per-app tone override rows with their add, refuse and
 * remove paths, where keyboard focus goes after Add and in the notes editor, and the notes counter
 * and Apply step. Notes edits reach the model's draft at once but reach defaults only on Apply.
 * The draft lives in the model the fixture keeps, so a new pane built over that model shows it.
 */
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "Settings/Views/StyleSettingsView.h"
#include "SettingsViewsFixture.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/TagChip.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {

class StylePaneTest : public SettingsViewsTest {
  protected:
    // Each row's objectName is its app ID, so the list gives the order the rows are shown in.
    QStringList rowIDs(StyleSettingsView& pane) {
        QStringList ids;
        for (QWidget* row : pane.overrideRows()) {
            ids.append(row->objectName());
        }
        return ids;
    }
    // Reads the first TagChip in the row, the tone chip.
    QString chipText(QWidget* row) { return row->findChild<TagChip*>()->label()->text(); }
};

}  // namespace

TEST_F(StylePaneTest, ToneTitlesAndLanguageNamesAreVerbatim) {
    markLookups();
    StyleSettingsView pane(&model());
    const KitOptions global = pane.globalTone()->options();
    // Four tones: the first title is looked up, while the named tones are shown verbatim.
    ASSERT_EQ(global.size(), 4);
    EXPECT_EQ(global[0].label, marked("Auto"));
    EXPECT_EQ(global[1].label, "Formal");
    EXPECT_EQ(global[3].label, "Casual");
    const KitOptions translation = StyleSettingsView::translationOptions();
    // 43 translation choices; the first is Off, whose empty code means no translation.
    ASSERT_EQ(translation.size(), 43);
    EXPECT_EQ(translation[0], (KitOption{QString(), marked("Off")}));
    EXPECT_EQ(translation[7].label, "German · Deutsch");
    // The script labels are looked up, unlike the tone and language names.
    EXPECT_EQ(pane.scriptControl()->options()[0].label, marked("Simplified 简体"));
    EXPECT_EQ(visibleTexts(&pane).first(), marked("Writing & Style"));
}

TEST_F(StylePaneTest, ControlsWriteThroughTheModel) {
    StyleSettingsView pane(&model());
    show(pane);
    click(pane.polishedToggle());
    EXPECT_TRUE(model().polishedPhrasing());
    EXPECT_EQ(defaults.storedBool("polishedPhrasing"), true);
    // Segment 1 is Formal, which is stored under its lowercase key.
    click(pane.globalTone()->segments()[1]);
    EXPECT_EQ(defaults.string("toneOverride"), "formal");
    EXPECT_EQ(pane.globalTone()->selection(), "formal");
    // Emitting activated stands in for a pick from the menu without opening it.
    emit pane.translationPicker()->activated(QString("de"));
    EXPECT_EQ(defaults.string("translationTargetLanguage"), "de");
    EXPECT_EQ(pane.translationPicker()->currentLabel(), "German · Deutsch");
    // Picking Off stores the empty code.
    emit pane.translationPicker()->activated(QString());
    EXPECT_EQ(defaults.string("translationTargetLanguage"), "");
    click(pane.scriptControl()->segments()[1]);
    EXPECT_EQ(defaults.string("scriptPreference"), "traditional");
}

TEST_F(StylePaneTest, StoredValuesOutsideTheOptionsMarkNothing) {
    // Neither stored value is among the options, so no segment is checked and the picker shows no
    // label, yet a later click still stores normally.
    defaults.setString("toneOverride", "shouty");
    defaults.setString("translationTargetLanguage", "tlh");
    StyleSettingsView pane(&model());
    show(pane);
    for (auto* segment : pane.globalTone()->segments()) {
        EXPECT_FALSE(segment->isChecked());
    }
    EXPECT_EQ(pane.translationPicker()->currentLabel(), "");
    click(pane.globalTone()->segments()[3]);
    EXPECT_EQ(defaults.string("toneOverride"), "casual");
}

TEST_F(StylePaneTest, PerAppOverrides) {
    defaults.setStringMap("appToneOverrides",
                          {{"org.b", "formal"}, {"org.a", "casual"}, {"Zed", "weird"}});
    StyleSettingsView pane(&model());
    show(pane);
    EXPECT_FALSE(pane.noOverrides()->isVisibleTo(&pane));
    // Rows sort by UTF-16 code unit, so "Zed" comes first: 'Z' (0x5A) sorts below 'o' (0x6F).
    EXPECT_EQ(rowIDs(pane), (QStringList{"Zed", "org.a", "org.b"}));
    EXPECT_EQ(StyleSettingsView::sortedOverrides(model().appToneOverrides()),
              (std::vector<std::pair<QString, QString>>{
                  {"Zed", "weird"}, {"org.a", "casual"}, {"org.b", "formal"}}));
    EXPECT_EQ(chipText(pane.overrideRows()[0]), "weird");  // unknown tone: its raw text
    EXPECT_EQ(chipText(pane.overrideRows()[1]), "Casual");

    QLineEdit* field = pane.bundleField();
    // An ID of spaces only leaves Add disabled.
    QTest::keyClicks(field, "   ");
    EXPECT_FALSE(pane.addButton()->isEnabled());
    field->clear();
    // The spaces around the ID are trimmed, so Add replaces org.a's tone instead of adding a
    // fourth row, as the unchanged row list shows.
    QTest::keyClicks(field, "  org.a  ");
    emit pane.draftTonePicker()->activated(QString("formal"));
    QTest::keyClick(field, Qt::Key_Return);  // Return adds nothing
    EXPECT_EQ(model().appToneOverrides().value("org.a"), "casual");
    click(pane.addButton());
    EXPECT_EQ(model().appToneOverrides().value("org.a"), "formal");
    EXPECT_EQ(rowIDs(pane), (QStringList{"Zed", "org.a", "org.b"}));
    // A taken ID empties the field but keeps the chosen draft tone for the next add.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(pane.draftTonePicker()->selection(), "formal");

    // An ID with a space is refused: the model's message shows, and the text stays in the field to
    // be corrected.
    QTest::keyClicks(field, "org.bad id");
    click(pane.addButton());
    ASSERT_TRUE(model().appToneStatusMessage());
    EXPECT_EQ(pane.appToneStatus()->text(), *model().appToneStatusMessage());
    EXPECT_TRUE(pane.appToneStatus()->isVisibleTo(&pane));
    EXPECT_EQ(field->text(), "org.bad id");

    // The trash button removes at once and clears the message.
    for (int i = 0; i < 3; ++i) {
        // Rows are looked up again on each pass because removal rebuilds them; three rows take
        // three clicks.
        auto* trash = pane.overrideRows().first()->findChild<QAbstractButton*>();
        ASSERT_NE(trash, nullptr);
        click(trash);
    }
    EXPECT_TRUE(model().appToneOverrides().isEmpty());
    EXPECT_TRUE(pane.noOverrides()->isVisibleTo(&pane));
    EXPECT_FALSE(pane.appToneStatus()->isVisibleTo(&pane));
}

// Add from the keyboard, taken or refused: the focus is back in the ID field, not passed on
// by the button that the emptied field disables.
TEST_F(StylePaneTest, AddLeavesTheFocusInTheIdField) {
    StyleSettingsView pane(&model());
    show(pane);
    pane.activateWindow();
    // Focus can only be tested in an active window, so the test is skipped where the platform
    // won't activate one.
    if (!QTest::qWaitForWindowActive(&pane)) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    QLineEdit* field = pane.bundleField();
    for (const char* id : {"org.example.Mail", "org.bad id"}) {
        SCOPED_TRACE(id);
        field->setText(QString::fromLatin1(id));
        pane.addButton()->setFocus(Qt::TabFocusReason);
        // Space presses the focused Add button. Whether the ID is taken (the field empties and
        // disables Add) or refused, the focus must end up in the field.
        QTest::keyClick(pane.addButton(), Qt::Key_Space);
        EXPECT_TRUE(field->hasFocus()) << QApplication::focusWidget()->metaObject()->className();
    }
    // Only the valid ID was stored.
    EXPECT_EQ(model().appToneOverrides().keys(), QStringList{"org.example.Mail"});
    EXPECT_EQ(field->text(), "org.bad id") << "the refused ID stays to be mended";
}

// The notes take the focus from a click anywhere in their text area and from Tab.
TEST_F(StylePaneTest, TheNotesTakeTheFocusFromAClickOrTab) {
    StyleSettingsView pane(&model());
    show(pane);
    pane.activateWindow();
    if (!QTest::qWaitForWindowActive(&pane)) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    QPlainTextEdit* editor = pane.notesEditor();
    pane.applyButton()->setFocus(Qt::TabFocusReason);
    // Clicks a point inside the editor's viewport while the Apply button holds the focus.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(editor->hasFocus());
    pane.applyButton()->setFocus(Qt::TabFocusReason);
    // Backtab from Apply must land in the editor, so the editor sits just before Apply in the tab
    // chain.
    QTest::keyClick(pane.applyButton(), Qt::Key_Backtab);
    EXPECT_TRUE(editor->hasFocus());
}

TEST_F(StylePaneTest, TrashButtonIsNamedForItsOverride) {
    defaults.setStringMap("appToneOverrides", {{"org.a", "casual"}});
    markLookups();
    StyleSettingsView pane(&model());
    auto* trash = pane.overrideRows().first()->findChild<QAbstractButton*>();
    // The looked-up template gets the app ID put into its %1.
    EXPECT_EQ(trash->accessibleName(), marked("Remove tone override for %1").arg("org.a"));
}

TEST_F(StylePaneTest, StyleNotesCountUtf16AndOnlyApplyWrites) {
    StyleSettingsView pane(&model());
    show(pane);
    struct Case {
        QString text;
        QString counter;
        bool saved;
    };
    // The counter counts UTF-16 units. The emoji is one character but two units, so it reads
    // 2/1000. Exactly 1000 is saved, while 1001 is refused on Apply with the status shown and the
    // text kept.
    const Case cases[] = {
        {QString(1000, 'a'), "1000/1000 characters", true},
        {QString(1001, 'a'), "1001/1000 characters", false},
        {QString::fromUtf8("😀"), "2/1000 characters", true},
    };
    for (const Case& c : cases) {
        // Cleared each time so that contains() reflects only this case's Apply.
        defaults.remove("styleNotes");
        pane.notesEditor()->setPlainText(c.text);
        EXPECT_EQ(model().styleNotesText(), c.text);
        EXPECT_EQ(pane.notesCounter()->text(), c.counter);
        // Typing only updates the model's draft; nothing reaches defaults before Apply, and Apply
        // stays enabled even over the limit.
        EXPECT_FALSE(defaults.contains("styleNotes"));
        EXPECT_TRUE(pane.applyButton()->isEnabled());
        click(pane.applyButton());
        EXPECT_EQ(defaults.contains("styleNotes"), c.saved) << c.counter.toStdString();
        EXPECT_EQ(pane.styleStatus()->isVisibleTo(&pane), !c.saved);
        EXPECT_EQ(pane.notesEditor()->toPlainText(), c.text);
    }
}

TEST_F(StylePaneTest, UnappliedNotesReturnWithTheKeptModel) {
    {
        StyleSettingsView pane(&model());
        pane.notesEditor()->setPlainText("Short sentences.");
    }
    StyleSettingsView again(&model());
    EXPECT_EQ(again.notesEditor()->toPlainText(), "Short sentences.");
    EXPECT_EQ(again.notesCounter()->text(), "16/1000 characters");
}

// Opening the pane shows the stored notes without changing the draft, and an edit changes
// only what the user typed: the editor's own line breaks and spaces never reach the store.
TEST_F(StylePaneTest, NotesStayAsWrittenUntilTheUserEditsThem) {
    const QString cases[] = {
        QStringLiteral("no\u00A0break"),
        QStringLiteral("one\r\ntwo"),
        QStringLiteral("line\u2028separator"),
        QStringLiteral("old\rmac"),
        QStringLiteral("all\u00A0of\r\nthem\u2028at\ronce\n"),
    };
    for (const QString& stored : cases) {
        SCOPED_TRACE(stored.toStdString());
        // Each stored text is loaded into a fresh model so the pane opens on it.
        defaults.setString(AppPreferences::Keys::styleNotes, stored);
        model_.reset();
        StyleSettingsView pane(&model());
        show(pane);
        EXPECT_EQ(model().styleNotesText(), stored);
        // Applying before any edit must store back exactly what was loaded, not the editor's
        // reading of it.
        click(pane.applyButton());
        EXPECT_EQ(AppPreferences::styleNotes(defaults), stored);

        QPlainTextEdit* editor = pane.notesEditor();
        editor->setFocus();
        // Typing at the end and then at the start shows that the edit is joined to the stored text
        // while the middle stays as stored.
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, "!");
        editor->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor, "X");
        EXPECT_EQ(model().styleNotesText(), "X" + stored + "!");
        click(pane.applyButton());
        EXPECT_EQ(AppPreferences::styleNotes(defaults), "X" + stored + "!");
    }
}
