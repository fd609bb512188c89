#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>

#include "Settings/Views/LanguageHintRow.h"
#include "Settings/Views/PermissionRow.h"
#include "Settings/Views/VoiceLanguageSettingsView.h"
#include "SettingsViewsFixture.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/TagChip.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {

QStringList codes(const QList<LanguageHintRow*>& rows) {
    QStringList out;
    for (LanguageHintRow* row : rows) {
        out.append(row->language().code);
    }
    return out;
}

class VoiceLanguagePaneTest : public SettingsViewsTest {};

}  // namespace

TEST_F(VoiceLanguagePaneTest, TextsAreLookedUpButCatalogueNamesAndModelTextsAreNot) {
    defaults.setStringList("languageHints", {"en", "gd"});
    markLookups();
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    const QStringList texts = visibleTexts(&pane);
    EXPECT_EQ(texts.mid(0, 5),
              (QStringList{marked("Voice & Language"),
                           marked("The languages you dictate in, and the permissions Halvoro "
                                  "needs."),
                           marked("Spoken languages"),
                           marked("ASR hints — the languages you dictate in. Changes apply from "
                                  "the next dictation."),
                           marked("Selected: ") + "en, gd"}));
    EXPECT_TRUE(texts.contains("English"));
    EXPECT_TRUE(texts.contains("Deutsch"));
    EXPECT_TRUE(texts.contains(marked("Permissions")));
    EXPECT_TRUE(texts.contains(marked("Microphone")));
    EXPECT_EQ(pane.languageRows().size(), 42);
    EXPECT_EQ(pane.summary()->accessibleName(), marked("Selected languages: ") + "en, gd");
    EXPECT_EQ(pane.languageRows().first()->accessibleName(), "English" + marked(" language hint"));
    // The custom code is a chip, the catalogue one only a checked row.
    ASSERT_FALSE(pane.chips()->isHidden());
    const QList<TagChip*> chips = pane.chips()->findChildren<TagChip*>();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(chips.first()->label()->text(), "gd");
    EXPECT_TRUE(pane.languageRows().first()->isSelected());
    EXPECT_FALSE(pane.languageRows()[1]->isSelected());
}

TEST_F(VoiceLanguagePaneTest, FilterHidesRowsWithoutRebuildingThem) {
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    const QList<LanguageHintRow*> built = pane.languageRows();
    struct Case {
        QString filter;
        QStringList shown;  // empty: compare the count below
        int count;
    };
    const Case cases[] = {
        {"   ", {}, 42},     {"DEUTSCH", {"de"}, 1}, {"zh", {"zh"}, 1},
        {" Ja ", {"ja"}, 1}, {"xyzzy", {}, 0},
    };
    for (const Case& c : cases) {
        pane.filterField()->setText(c.filter);
        emit pane.filterField()->textEdited(c.filter);
        const QList<LanguageHintRow*> shown = pane.shownRows();
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(codes(shown), c.shown) << c.filter.toStdString();
        }
        EXPECT_EQ(shown.size(), c.count) << c.filter.toStdString();
        EXPECT_EQ(pane.filteredLanguages().size(), c.count) << c.filter.toStdString();
        EXPECT_EQ(pane.noMatches()->isVisibleTo(&pane), c.count == 0) << c.filter.toStdString();
        EXPECT_EQ(pane.languageRows(), built);
    }
    // "No matches" leaves the Other row and its field alone.
    EXPECT_TRUE(pane.customCodeField()->isVisibleTo(&pane));
}

// The list sits in a white field: nothing between the frame and the rows may paint the
// window's grey over it, on a grey desktop palette too.
TEST_F(VoiceLanguagePaneTest, LanguageListShowsTheFieldsWhiteBehindTheRows) {
    const QPalette before = QApplication::palette();
    QPalette grey = before;
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    grey.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(grey);
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    LanguageHintRow* row = pane.languageRows().first();
    const QImage image = pane.grab().toImage();
    // Right of the names, inside the first row.
    const QPoint inRow = row->mapTo(&pane, QPoint(row->width() - 40, row->height() / 2));
    QApplication::setPalette(before);
    EXPECT_EQ(image.pixelColor(inRow * image.devicePixelRatio()), QColor(Qt::white));
}

TEST_F(VoiceLanguagePaneTest, RowsAndChipsToggleThroughTheModel) {
    defaults.setStringList("languageHints", {"en"});
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    click(pane.languageRows()[2]);  // ja
    EXPECT_EQ(model().languageHintCodes(), (QStringList{"en", "ja"}));
    EXPECT_TRUE(pane.languageRows()[2]->isSelected());
    click(pane.languageRows()[2]);
    click(pane.languageRows()[0]);  // the only one left: refused
    EXPECT_EQ(model().languageHintCodes(), QStringList{"en"});
    ASSERT_TRUE(model().languagesStatusMessage());
    EXPECT_TRUE(pane.status()->isVisibleTo(&pane));
    EXPECT_EQ(pane.status()->text(), *model().languagesStatusMessage());
    EXPECT_EQ(pane.status()->color(), HalvoroTheme::dangerText());
}

TEST_F(VoiceLanguagePaneTest, OtherFieldAddsOnReturnAndButton) {
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    QLineEdit* field = pane.customCodeField();
    EXPECT_FALSE(pane.addButton()->isEnabled());
    // Return in a blank field still asks the model, whose message shows.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(model().languagesStatusMessage());
    EXPECT_EQ(pane.status()->text(), *model().languagesStatusMessage());

    QTest::keyClicks(field, "  ");
    EXPECT_FALSE(pane.addButton()->isEnabled());
    field->clear();
    QTest::keyClicks(field, "gd");
    EXPECT_TRUE(pane.addButton()->isEnabled());
    click(pane.addButton());
    EXPECT_TRUE(model().languageHintCodes().contains("gd"));
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(pane.status()->isVisibleTo(&pane));
    ASSERT_EQ(pane.chips()->findChildren<TagChip*>().size(), 1);

    QTest::keyClicks(field, "not a code!");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "not a code!");
    EXPECT_TRUE(pane.status()->isVisibleTo(&pane));

    // Removing the chip takes the code out again.
    click(pane.chips()->findChildren<TagChip*>().first()->removeButton());
    EXPECT_FALSE(model().languageHintCodes().contains("gd"));
    EXPECT_TRUE(pane.chips()->isHidden());
}

TEST_F(VoiceLanguagePaneTest, PermissionRowsForEachState) {
    for (const PermissionState state :
         {PermissionState{true, true, true}, PermissionState{false, false, false},
          PermissionState{false, true, true}}) {
        coordinator.permissions = state;
        model_.reset();
        VoiceLanguageSettingsView pane(&model());
        show(pane);
        const bool granted[] = {state.microphone, state.inputMonitoring, state.accessibility};
        for (int i = 0; i < 3; ++i) {
            PermissionRow* row = pane.permissionRows()[i];
            EXPECT_EQ(row->grantedText()->isVisibleTo(&pane), granted[i]) << i;
            if (row->button()) {
                EXPECT_EQ(row->button()->isVisibleTo(&pane), !granted[i]) << i;
            }
            EXPECT_EQ(row->hint()->isVisibleTo(&pane), !granted[i] && !row->button()) << i;
        }
        // Keyboard access has no button: nothing on this desktop grants it.
        EXPECT_EQ(pane.permissionRows()[1]->button(), nullptr);
    }
}

TEST_F(VoiceLanguagePaneTest, ShowingRechecksAndButtonsCallTheCoordinator) {
    coordinator.permissions = {false, false, false};
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    EXPECT_TRUE(coordinator.calls.contains("permissionSnapshot"));
    coordinator.calls.clear();
    click(pane.permissionRows()[0]->button());
    click(pane.permissionRows()[2]->button());
    EXPECT_EQ(coordinator.calls, (QStringList{"onOpenPermissionPane Privacy_Microphone",
                                              "onOpenPermissionPane Privacy_Accessibility"}));
    coordinator.calls.clear();
    coordinator.permissions = {true, true, true};
    click(pane.recheckButton());
    EXPECT_EQ(coordinator.calls, QStringList{"permissionSnapshot"});
    EXPECT_TRUE(pane.permissionRows()[0]->isGranted());
    EXPECT_FALSE(pane.permissionRows()[0]->button()->isVisibleTo(&pane));
}

TEST_F(VoiceLanguagePaneTest, NothingToOpenShowsHintsInsteadOfDeadButtons) {
    coordinator.permissions = {false, true, false};
    coordinator.soundSettings = false;
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    PermissionRow* microphone = pane.permissionRows()[0];
    EXPECT_FALSE(microphone->button()->isVisibleTo(&pane));
    EXPECT_TRUE(microphone->hint()->isVisibleTo(&pane));
    EXPECT_FALSE(pane.permissionsStatus()->isVisibleTo(&pane));

    // Accessibility refused: the pane says what to do instead.
    coordinator.paneOpens = false;
    click(pane.permissionRows()[2]->button());
    ASSERT_TRUE(model().permissionsStatusMessage());
    EXPECT_TRUE(pane.permissionsStatus()->isVisibleTo(&pane));
    EXPECT_EQ(pane.permissionsStatus()->text(), *model().permissionsStatusMessage());
    EXPECT_EQ(pane.permissionsStatus()->color(), HalvoroTheme::dangerText());
    // A later request that works clears it; a sound-settings program found shows the button.
    coordinator.paneOpens = true;
    coordinator.soundSettings = true;
    click(pane.permissionRows()[2]->button());
    EXPECT_FALSE(pane.permissionsStatus()->isVisibleTo(&pane));
    click(pane.recheckButton());
    EXPECT_TRUE(microphone->button()->isVisibleTo(&pane));
    EXPECT_FALSE(microphone->hint()->isVisibleTo(&pane));
}
