/*
 * Tests the voice and language pane: texts looked up against catalogue names and model messages,
 * the filter hiding rows it has already built, the white list background, toggling language hints
 * with the last one refused, the custom code field and its chips, and the permission rows and the
 * coordinator calls that showing the pane and its buttons make. It also checks the font each
 * language's own name is shown in. Two fontconfig and QRawFont helpers check, apart from the pane,
 * whether any installed font or a given face covers a name. The LanguageNameFonts tests call
 * familyDrawing directly and run a separate program that quits during the font lookup.
 */
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>

#include "Settings/Views/LanguageHintRow.h"
#include "Settings/Views/LanguageNameFonts.h"
#include "Settings/Views/PermissionRow.h"
#include "Settings/Views/VoiceLanguageSettingsView.h"
#include "SettingsViewsFixture.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/TagChip.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {

// Reduces rows to their language codes so the lists compare simply.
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
    // Catalogue names are shown verbatim, while section titles are looked up.
    EXPECT_TRUE(texts.contains("English"));
    EXPECT_TRUE(texts.contains("Deutsch"));
    EXPECT_TRUE(texts.contains(marked("Permissions")));
    EXPECT_TRUE(texts.contains(marked("Microphone")));
    EXPECT_EQ(pane.languageRows().size(), 42);
    EXPECT_EQ(pane.summary()->accessibleName(), marked("Selected languages: ") + "en, gd");
    // The row's name followed by a looked-up suffix.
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
    // The filter trims, ignores case and matches either the own name (DEUTSCH) or the code (zh).
    // Spaces alone show all 42 rows, and no match shows the no-matches label.
    const Case cases[] = {
        {"   ", {}, 42},     {"DEUTSCH", {"de"}, 1}, {"zh", {"zh"}, 1},
        {" Ja ", {"ja"}, 1}, {"xyzzy", {}, 0},
    };
    for (const Case& c : cases) {
        pane.filterField()->setText(c.filter);
        // setText does not emit textEdited, so the signal is emitted by hand to run the pane's
        // filter.
        emit pane.filterField()->textEdited(c.filter);
        const QList<LanguageHintRow*> shown = pane.shownRows();
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(codes(shown), c.shown) << c.filter.toStdString();
        }
        EXPECT_EQ(shown.size(), c.count) << c.filter.toStdString();
        EXPECT_EQ(pane.filteredLanguages().size(), c.count) << c.filter.toStdString();
        EXPECT_EQ(pane.noMatches()->isVisibleTo(&pane), c.count == 0) << c.filter.toStdString();
        // The same row objects every time: filtering hides rows and never rebuilds them.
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
    // Both Window and Base are grey, so any widget painting from the palette would show grey; the
    // row must still show white.
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    grey.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(grey);
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    LanguageHintRow* row = pane.languageRows().first();
    const QImage image = pane.grab().toImage();
    // Right of the names, inside the first row.
    const QPoint inRow = row->mapTo(&pane, QPoint(row->width() - 40, row->height() / 2));
    // The palette is restored before the check, so a failing expectation cannot leave it grey for
    // later tests.
    QApplication::setPalette(before);
    // The grab is in device pixels, so the widget point is scaled by the image's ratio.
    EXPECT_EQ(image.pixelColor(inRow * image.devicePixelRatio()), QColor(Qt::white));
}

TEST_F(VoiceLanguagePaneTest, RowsAndChipsToggleThroughTheModel) {
    defaults.setStringList("languageHints", {"en"});
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    // With only en stored, clicking ja adds it after en; clicking ja again removes it, and then en
    // is the last hint left.
    click(pane.languageRows()[2]);  // ja
    EXPECT_EQ(model().languageHintCodes(), (QStringList{"en", "ja"}));
    EXPECT_TRUE(pane.languageRows()[2]->isSelected());
    click(pane.languageRows()[2]);
    click(pane.languageRows()[0]);  // the only one left: refused
    EXPECT_EQ(model().languageHintCodes(), QStringList{"en"});
    ASSERT_TRUE(model().languagesStatusMessage());
    EXPECT_TRUE(pane.status()->isVisibleTo(&pane));
    EXPECT_EQ(pane.status()->text(), *model().languagesStatusMessage());
    // The refusal is shown in the theme's danger colour.
    EXPECT_EQ(pane.status()->color(), HalvoroTheme::dangerText());
}

TEST_F(VoiceLanguagePaneTest, OtherFieldAddsOnReturnAndButton) {
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    QLineEdit* field = pane.customCodeField();
    // Add starts disabled for an empty field, yet Return still sends the empty code to the model.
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
    // A taken code empties the field and hides the previous message; a refused one at 624 keeps
    // the text and shows the message.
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
    // With no custom code left, the chip area hides.
    EXPECT_TRUE(pane.chips()->isHidden());
}

TEST_F(VoiceLanguagePaneTest, PermissionRowsForEachState) {
    // The states are all granted, none granted, and only the microphone missing.
    for (const PermissionState state :
         {PermissionState{true, true, true}, PermissionState{false, false, false},
          PermissionState{false, true, true}}) {
        coordinator.permissions = state;
        model_.reset();
        VoiceLanguageSettingsView pane(&model());
        show(pane);
        // Row order is microphone, input monitoring, accessibility, matching the PermissionState
        // fields.
        const bool granted[] = {state.microphone, state.inputMonitoring, state.accessibility};
        for (int i = 0; i < 3; ++i) {
            PermissionRow* row = pane.permissionRows()[i];
            // A row shows its granted text when granted, its button when not, and its hint only
            // when it is not granted and has no button.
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
    // Showing the pane asks the coordinator for a fresh permission snapshot.
    EXPECT_TRUE(coordinator.calls.contains("permissionSnapshot"));
    coordinator.calls.clear();
    click(pane.permissionRows()[0]->button());
    click(pane.permissionRows()[2]->button());
    // Each button asks the coordinator to open its own system pane, named after the permission.
    EXPECT_EQ(coordinator.calls, (QStringList{"onOpenPermissionPane Privacy_Microphone",
                                              "onOpenPermissionPane Privacy_Accessibility"}));
    coordinator.calls.clear();
    coordinator.permissions = {true, true, true};
    // Recheck takes a new snapshot and updates the rows, so the granted microphone row hides its
    // button.
    click(pane.recheckButton());
    EXPECT_EQ(coordinator.calls, QStringList{"permissionSnapshot"});
    EXPECT_TRUE(pane.permissionRows()[0]->isGranted());
    EXPECT_FALSE(pane.permissionRows()[0]->button()->isVisibleTo(&pane));
}

TEST_F(VoiceLanguagePaneTest, NothingToOpenShowsHintsInsteadOfDeadButtons) {
    coordinator.permissions = {false, true, false};
    // With no sound-settings program the microphone row, though not granted, shows its hint
    // instead of a button.
    coordinator.soundSettings = false;
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    PermissionRow* microphone = pane.permissionRows()[0];
    EXPECT_FALSE(microphone->button()->isVisibleTo(&pane));
    EXPECT_TRUE(microphone->hint()->isVisibleTo(&pane));
    EXPECT_FALSE(pane.permissionsStatus()->isVisibleTo(&pane));

    // Accessibility refused: the pane says what to do instead.
    coordinator.paneOpens = false;
    // The request fails because paneOpens is false, and the model's message shows in the danger
    // colour.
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
    // The microphone button is checked after Recheck, which runs with the sound-settings program
    // now reported present.
    click(pane.recheckButton());
    EXPECT_TRUE(microphone->button()->isVisibleTo(&pane));
    EXPECT_FALSE(microphone->hint()->isVisibleTo(&pane));
}

namespace {

// Whether any installed font has every character of `text`, white space aside.
bool someFontDrawsWhole(const QString& text) {
    // Builds a fontconfig character set of the non-space characters, lists the fonts whose
    // coverage includes it, and frees every object it created; only whether any font matched is
    // returned.
    FcCharSet* needed = FcCharSetCreate();
    for (const char32_t character : text.toUcs4()) {
        if (!QChar::isSpace(character)) {
            FcCharSetAddChar(needed, character);
        }
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, needed);
    // Only the family is requested, because only the count of matches is used.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool any = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(needed);
    return any;
}

bool drawsWhole(const QFont& font, const QString& text) {
    // Checks the concrete face the QFont resolves to, character by character, skipping white
    // space; text of spaces only passes whenever the raw font is valid.
    const QRawFont raw = QRawFont::fromFont(font);
    for (const char32_t character : text.toUcs4()) {
        if (!QChar::isSpace(character) && !raw.supportsCharacter(character)) {
            return false;
        }
    }
    return raw.isValid();
}

}  // namespace

// Each own name shows, once its font is loaded, in a font that has all of its characters
// itself: laying it out never sends the main thread looking through the fallback fonts. The
// kit's font keeps the names it draws.
TEST_F(VoiceLanguagePaneTest, EveryOwnNameShowsInAFontThatDrawsItWhole) {
    VoiceLanguageSettingsView pane(&model());
    show(pane);
    // Own names are filled in once their fonts load, so the test waits up to 20 seconds until
    // every label holds its catalogue name.
    const auto allShown = [&] {
        for (const LanguageHintRow* row : pane.languageRows()) {
            if (row->nativeName()->text() != row->language().nativeName) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(waitUntil(allShown, std::chrono::seconds(20)));
    QStringList checked;
    for (const LanguageHintRow* row : pane.languageRows()) {
        const SupportedLanguage& language = row->language();
        const QFont font = row->nativeName()->font();
        // Languages whose script no installed font covers are left out, but the list at 770
        // requires that the test machine can draw the seven it names.
        if (!someFontDrawsWhole(language.nativeName)) {
            continue;  // no installed font has the script
        }
        checked.append(language.code);
        EXPECT_TRUE(drawsWhole(font, language.nativeName)) << language.code.toStdString();
        // Inter may fall back to other fonts, while any other face must be used alone, with
        // merging turned off.
        if (font.family() == QLatin1String("Inter")) {
            EXPECT_FALSE(font.styleStrategy() & QFont::NoFontMerging)
                << language.code.toStdString();
        } else {
            // Its own face alone: a face that lacked a character would show a box.
            EXPECT_TRUE(font.styleStrategy() & QFont::NoFontMerging) << language.code.toStdString();
        }
    }
    for (const char* code : {"en", "de", "ru", "el", "zh", "ja", "ko"}) {
        EXPECT_TRUE(checked.contains(QLatin1String(code))) << code;
    }
    // The kit's font for the names it draws; another family for the ones it cannot.
    EXPECT_EQ(pane.languageRows()[6]->nativeName()->font().family(), "Inter");
    EXPECT_NE(pane.languageRows()[2]->nativeName()->font().family(), "Inter");
}

TEST(LanguageNameFontsTest, FamilyDrawingFindsAFaceWithEveryCharacter) {
    struct Case {
        QString text;
        QString language;
        bool inter;
    };
    const Case cases[] = {
        {"Deutsch", "de", true},
        {QString::fromUtf8("Русский"), "ru", true},
        {QString::fromUtf8("日本語"), "ja", false},
        {QString::fromUtf8("한국어"), "ko", false},
        {QString::fromUtf8("中文 (简体)"), "zh", false},
    };
    for (const Case& c : cases) {
        // Inter is the preferred family; the result is checked with merging off, so the named face
        // alone must hold every character, white space aside.
        const QString family = LanguageNameFonts::familyDrawing(c.text, c.language, "Inter");
        EXPECT_EQ(family == "Inter", c.inter) << family.toStdString();
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);
        EXPECT_TRUE(drawsWhole(font, c.text))
            << c.text.toStdString() << " in " << family.toStdString();
    }
}

// The application object goes while the lookup runs, slowed down: fontconfig's configuration
// goes with it, so the lookup stops at the next family and is waited for first. Several runs,
// the quit falling at different points of a lookup.
TEST(LanguageNameFontsTest, QuitDuringTheLookupEndsNormallyAndStopsIt) {
    // Each pause in milliseconds is passed to the program built as LANGUAGE_FONTS_QUIT, which
    // slows the lookup so the quit falls at a different point.
    for (const char* pauseMs : {"2", "5", "10"}) {
        SCOPED_TRACE(pauseMs);
        QProcess quit;
        quit.start(QStringLiteral(LANGUAGE_FONTS_QUIT), {QString::fromLatin1(pauseMs)});
        ASSERT_TRUE(quit.waitForFinished(30000));
        EXPECT_EQ(quit.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(quit.exitCode(), 0);
        const QString said = QString::fromUtf8(quit.readAllStandardOutput());
        // The program reports how many lookups were needed, how many had begun, and how many had
        // begun later, and the numbers are read from its output.
        const QRegularExpressionMatch counts =
            QRegularExpression(
                QStringLiteral("lookups needed: (\\d+), begun: (\\d+), later: (\\d+)"))
                .match(said);
        ASSERT_TRUE(counts.hasMatch()) << said.toStdString();
        // The quit came as the second began: the rest never began, not even after it.
        EXPECT_LT(counts.captured(2).toInt(), counts.captured(1).toInt());
        EXPECT_EQ(counts.captured(3), counts.captured(2));
    }
}
