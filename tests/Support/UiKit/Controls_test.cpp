/*
 * Drives the kit's controls as a user and as an owner would: clicks, keys and owner-side setters,
 * then checks emitted signals, sizes from hints and layouts, pixels in rendered images, focus
 * rings and accessibility. Controls report taps through signals and show only the selection their
 * owner sets, so several tests click, then read state before and after setSelection. Pixel checks
 * go through render and near from the test helpers, with themes switched by ThemeScope. Tests that
 * need an active window skip where the platform gives none.
 */
#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "KitTestUtil.h"
#include "Support/HalvoroControls/AddChip.h"
#include "Support/HalvoroControls/Avatar.h"
#include "Support/HalvoroControls/CautionBox.h"
#include "Support/HalvoroControls/FieldFrame.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/SourceBadge.h"
#include "Support/HalvoroControls/Spinner.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolButton.h"
#include "Support/HalvoroControls/TagChip.h"
#include "Support/HalvoroTheme/DropShadow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using test::near;
using test::render;
using test::ThemeScope;

// Fixture for every test here: installs the kit on qApp before each test and removes the stored
// app theme key after it, so a theme set in one test does not carry into the next.
class KitControls : public ::testing::Test {
  protected:
    void SetUp() override { UiKit::install(*qApp); }
    void TearDown() override { UserDefaults::standard().remove(AppPreferences::appThemeKey); }
};

// The toggle is 38x22 and checkable, and two clicks report true then false through clicked. A
// change from the owner through setOn animates for 150 ms with InOutQuad. A setOn to the value it
// already has starts nothing, and a toggle never shown jumps straight to its end position.
TEST_F(KitControls, ToggleFlipsOnClickAndAnimatesEveryChange) {
    HalvoroToggle toggle;
    EXPECT_EQ(toggle.sizeHint(), QSize(38, 22));
    EXPECT_TRUE(toggle.isCheckable());
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QSignalSpy clicked(&toggle, &QAbstractButton::clicked);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_TRUE(clicked[0][0].toBool());
    EXPECT_FALSE(clicked[1][0].toBool());
    EXPECT_FALSE(toggle.isOn());

    // Waits for the click animations to stop, so the Running state checked next comes from setOn
    // alone.
    ASSERT_TRUE(
        test::waitUntil([&] { return toggle.animation().state() == QAbstractAnimation::Stopped; }));
    toggle.setOn(true);  // from the owner, e.g. its model
    EXPECT_EQ(toggle.animation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(toggle.animation().duration(), 150);
    EXPECT_EQ(toggle.animation().easingCurve().type(), QEasingCurve::InOutQuad);
    ASSERT_TRUE(test::waitUntil([&] { return toggle.position() == 1.0; }));
    EXPECT_EQ(toggle.animation().state(), QAbstractAnimation::Stopped);
    toggle.setOn(true);  // the value it has: nothing moves
    EXPECT_EQ(toggle.animation().state(), QAbstractAnimation::Stopped);

    // hidden is never shown, so setOn moves position to 1.0 at once with no animation.
    HalvoroToggle hidden;
    hidden.setOn(true);
    EXPECT_EQ(hidden.position(), 1.0);
    EXPECT_EQ(hidden.animation().state(), QAbstractAnimation::Stopped);
}

TEST_F(KitControls, TogglePaintsTheThemeColourOfItsState) {
    HalvoroToggle toggle;
    toggle.resize(38, 22);
    // The off track is sampled at (33, 11), right of the knob; its colour differs between the
    // default and classic themes.
    const QPoint track(33, 11);  // right of the off knob
    EXPECT_TRUE(near(render(toggle).pixelColor(track), QColor(0xC2CEDD)));
    ThemeScope classic(QStringLiteral("classic"));
    EXPECT_TRUE(near(render(toggle).pixelColor(track), QColor(0xD8CFBF)));
    // When on, the track's left end turns violet, and the knob, now at x 27, paints exact white.
    toggle.setOn(true);
    EXPECT_TRUE(near(render(toggle).pixelColor(QPoint(5, 11)), QColor(0x7C5CFF)));
    EXPECT_EQ(render(toggle).pixelColor(QPoint(27, 11)), QColor(Qt::white));
}

// Two options whose values differ from their labels; the second label holds an & to show it is not
// read as a mnemonic.
KitOptions twoOptions() {
    return {{QStringLiteral("violet"), QStringLiteral("Violet")},
            {QStringLiteral("mono"), QStringLiteral("Mono & Co")}};
}

TEST_F(KitControls, SegmentedShowsTheOwnersSelectionAndReportsEveryTap) {
    HalvoroSegmented control(twoOptions(), HalvoroSegmented::SizeClass::small);
    control.show();
    QSignalSpy activated(&control, &HalvoroSegmented::activated);
    // Reads each segment's checked state in order, to compare with the selection the owner set.
    const auto checked = [&] {
        QList<bool> states;
        for (const SegmentButton* segment : control.segments()) {
            states << segment->isChecked();
        }
        return states;
    };
    EXPECT_EQ(checked(), (QList<bool>{false, false})) << "no option matches: no plate";

    // The tap reports; the owner did not answer, so nothing is shown as selected.
    QTest::mouseClick(control.segments()[1], Qt::LeftButton, {}, QPoint(2, 2));
    // The tap emits the option's value, not its label.
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0], QVariant(QStringLiteral("mono")));
    EXPECT_EQ(checked(), (QList<bool>{false, false}));

    // Only setSelection checks a segment, and a tap on the segment already selected still emits.
    control.setSelection(QStringLiteral("mono"));
    EXPECT_EQ(checked(), (QList<bool>{false, true}));
    QTest::mouseClick(control.segments()[1], Qt::LeftButton);
    ASSERT_EQ(activated.count(), 2) << "the selected segment reports again";
    EXPECT_EQ(checked(), (QList<bool>{false, true}));

    // Arrow keys move and select.
    control.segments()[1]->setFocus(Qt::TabFocusReason);
    // Left from the second segment emits the first option's value; focus follows only when the
    // window is active, hence the second half of the check.
    QTest::keyClick(control.segments()[1], Qt::Key_Left);
    ASSERT_EQ(activated.count(), 3);
    EXPECT_EQ(activated[2][0], QVariant(QStringLiteral("violet")));
    EXPECT_TRUE(control.segments()[0]->hasFocus() || !control.isActiveWindow());
    // Left on the first segment does not wrap and emits nothing.
    QTest::keyClick(control.segments()[0], Qt::Key_Left);
    EXPECT_EQ(activated.count(), 3) << "no segment before the first";

    // Labels are shown as given: "&" is no mnemonic.
    EXPECT_EQ(control.segments()[1]->label(), QStringLiteral("Mono & Co"));
    // Accessibility shows each segment as a radio button named with its label as given, checked
    // while selected.
    QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(control.segments()[1]);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->role(), QAccessible::RadioButton);
    EXPECT_EQ(segment->text(QAccessible::Name), QStringLiteral("Mono & Co"));
    EXPECT_TRUE(segment->state().checked);
}

// Per size class the row gives font size, horizontal and vertical insets around the label, and the
// tray. An empty control is the tray alone. One segment sits at half the tray from the corner, so
// for small (tray 6) it lands at (3, 3), and the control is the segment's height plus 6.
TEST_F(KitControls, SegmentedGeometryPerSizeClass) {
    struct Case {
        HalvoroSegmented::SizeClass size;
        qreal font;
        int insetX;
        int insetY;
        int tray;
    };
    for (const Case& c : {Case{HalvoroSegmented::SizeClass::small, 14, 13, 7, 6},
                          Case{HalvoroSegmented::SizeClass::large, 15, 18, 9, 8}}) {
        HalvoroSegmented empty({}, c.size);
        EXPECT_EQ(empty.sizeHint(), QSize(c.tray, c.tray)) << "only the tray";
        HalvoroSegmented one({{1, QStringLiteral("One")}}, c.size);
        one.adjustSize();
        ASSERT_EQ(one.segments().size(), 1);
        const QFontMetrics metrics(KitFonts::system(c.font, QFont::DemiBold));
        // Expected segment: the DemiBold label's advance plus two horizontal insets, by its line
        // height plus two vertical insets; the width may round by a pixel.
        const QSize segment(metrics.horizontalAdvance(QStringLiteral("One")) + 2 * c.insetX,
                            metrics.height() + 2 * c.insetY);
        EXPECT_NEAR(one.segments()[0]->width(), segment.width(), 1);
        EXPECT_EQ(one.segments()[0]->height(), segment.height());
        EXPECT_EQ(one.segments()[0]->pos(), QPoint(c.tray / 2, c.tray / 2));
        EXPECT_EQ(one.height(), segment.height() + c.tray);
    }
}

TEST_F(KitControls, SegmentedTapAnywhereInTheSegmentSelects) {
    HalvoroSegmented control(twoOptions(), HalvoroSegmented::SizeClass::large);
    control.show();
    QSignalSpy activated(&control, &HalvoroSegmented::activated);
    SegmentButton* first = control.segments()[0];
    // Clicks one pixel from the left and two from the bottom, away from the label, so the whole
    // segment must take the tap.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(1, first->height() - 2));
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(KitControls, MenuPickerFaceMenuAndKeys) {
    // The first option's value is a null QVariant, which the picker must treat as a value it can
    // select.
    const KitOptions options{{QVariant(), QStringLiteral("All apps")},
                             {QStringLiteral("mail"), QStringLiteral("Mail")},
                             {QStringLiteral("long"), QStringLiteral("A much longer label")}};
    HalvoroMenuPicker picker(options);
    // A value matching no option leaves an empty label, and the width hint is that of the chevron
    // alone.
    picker.setSelection(QStringLiteral("nothing like it"));
    EXPECT_EQ(picker.currentLabel(), QString());
    EXPECT_EQ(picker.sizeHint().width(), 12 + 11 + 12) << "only the chevron";
    picker.setSelection(QVariant());
    EXPECT_EQ(picker.currentLabel(), QStringLiteral("All apps")) << "null is a value too";
    EXPECT_EQ(picker.accessibleDescription(), QStringLiteral("All apps"));
    // shortWidth is the face with the "All apps" label, the baseline for the longer label.
    const int shortWidth = picker.sizeHint().width();
    picker.setSelection(QStringLiteral("long"));
    EXPECT_GT(picker.sizeHint().width(), shortWidth) << "a long label widens the face";

    picker.show();
    QSignalSpy activated(&picker, &HalvoroMenuPicker::activated);
    // Return, Alt+Down and Space each open the menu. Its items have no check marks, and triggering
    // the item already selected still emits activated.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier},
          std::pair{Qt::Key_Space, Qt::NoModifier}}) {
        QTest::keyClick(&picker, key, modifiers);
        ASSERT_NE(picker.menu(), nullptr) << key;
        QMenu* menu = picker.menu();
        ASSERT_EQ(menu->actions().size(), 3);
        for (const QAction* item : menu->actions()) {
            EXPECT_FALSE(item->isCheckable()) << "no check marks";
        }
        menu->actions()[2]->trigger();  // the item already selected reports again
        menu->close();
        // The menu is closed through the event loop, so wait until menu() gives null before the
        // next key.
        ASSERT_TRUE(test::waitUntil([&] { return picker.menu() == nullptr; }));
    }
    ASSERT_EQ(activated.count(), 3);
    EXPECT_EQ(activated[0][0], QVariant(QStringLiteral("long")));
    // activated leaves the face alone; the label is still the one from the owner's earlier
    // setSelection of "long".
    EXPECT_EQ(picker.currentLabel(), QStringLiteral("A much longer label")) << "the owner decides";
}

TEST_F(KitControls, SearchFieldReportsEveryKeystrokeAndKeepsTheCursorOnEcho) {
    SearchField field(QStringLiteral("Search words"));
    QSignalSpy edited(&field, &SearchField::textEdited);
    // Echoes every edit back through setText, as an owner bound to a model would; the echo must
    // not move the cursor or emit textEdited again.
    QObject::connect(&field, &SearchField::textEdited, &field, [&field](const QString& text) {
        field.setText(text);  // the owner's echo
    });
    field.show();
    field.editor()->setFocus();
    QTest::keyClicks(field.editor(), QStringLiteral("abc"));
    EXPECT_EQ(edited.count(), 3);
    field.editor()->setCursorPosition(1);
    // With the cursor at 1, "x" goes between a and b, and the cursor stays after it at 2 despite
    // the echo.
    QTest::keyClick(field.editor(), Qt::Key_X);
    EXPECT_EQ(field.text(), QStringLiteral("axbc"));
    EXPECT_EQ(field.editor()->cursorPosition(), 2);
    EXPECT_FALSE(field.editor()->isClearButtonEnabled());
    EXPECT_EQ(field.editor()->placeholderText(), QStringLiteral("Search words"));
    field.setText(QString());
    // Four edits in all, three keys plus "x"; setText from the owner adds none.
    EXPECT_EQ(edited.count(), 4) << "the owner's set is not an edit";
}

TEST_F(KitControls, TagChipRemoveButtonIsTheOnlyTarget) {
    // A fixed chip has no remove button and keeps no room for one, so its width is the label's
    // width plus 20.
    TagChip fixed(QStringLiteral("English"), false);
    EXPECT_EQ(fixed.removeButton(), nullptr);
    fixed.adjustSize();
    EXPECT_EQ(fixed.width(), fixed.label()->sizeHint().width() + 20) << "no room kept";

    TagChip chip(QStringLiteral("Español"), true);
    chip.adjustSize();
    chip.show();
    ASSERT_NE(chip.removeButton(), nullptr);
    EXPECT_EQ(chip.removeButton()->accessibleName(), QStringLiteral("Remove Español"));
    // The remove button sits after a 10-pixel lead, the label and a 5-pixel gap.
    EXPECT_EQ(chip.removeButton()->x(), 10 + chip.label()->width() + 5);
    QSignalSpy removed(&chip, &TagChip::removeRequested);
    // Clicking the label emits nothing; only the remove button emits removeRequested.
    QTest::mouseClick(chip.label(), Qt::LeftButton);
    EXPECT_EQ(removed.count(), 0);
    QTest::mouseClick(chip.removeButton(), Qt::LeftButton);
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(KitControls, AddChipCallsOnceAndHasNoFill) {
    AddChip chip(QStringLiteral("Add language"));
    chip.resize(chip.sizeHint());
    chip.show();
    QSignalSpy clicked(&chip, &QAbstractButton::clicked);
    // Clicks at x 12 on the middle row. The pixel 4 from the right edge must be fully transparent,
    // so the chip paints no fill there.
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(12, chip.height() / 2));
    EXPECT_EQ(clicked.count(), 1);
    const QImage image = render(chip);
    EXPECT_EQ(image.pixelColor(chip.width() - 4, chip.height() / 2).alpha(), 0)
        << "the background shows through";
}

TEST_F(KitControls, SourceBadgeColoursFollowKindAndTheme) {
    for (const char* theme : {"koi", "classic"}) {
        ThemeScope scope(QString::fromLatin1(theme));
        SourceBadge manual(SourceBadge::Kind::manual, QStringLiteral("Manual"));
        SourceBadge suggested(SourceBadge::Kind::suggested, QStringLiteral("Manual"));
        // Both badges carry the same text, so equal size hints show that kind changes only colour.
        // Text and background colours come from the theme's functions, checked in each theme.
        EXPECT_EQ(manual.sizeHint(), suggested.sizeHint()) << "size depends only on the text";
        EXPECT_EQ(manual.color(), HalvoroTheme::keycapText());
        EXPECT_EQ(suggested.color(), HalvoroTheme::cautionText());
        manual.resize(manual.sizeHint());
        suggested.resize(suggested.sizeHint());
        EXPECT_TRUE(near(render(manual).pixelColor(3, 3), HalvoroTheme::chipVioletBg()));
        EXPECT_TRUE(near(render(suggested).pixelColor(3, 3), HalvoroTheme::cautionBg()));
    }
}

// What a tooltip window shows for a tooltip: Qt takes it as rich text when it looks like
// markup, else as it stands.
QString shownToolTip(const QString& tip) {
    // Plain text is returned as it stands; anything Qt would read as rich text goes through
    // QTextDocument to get what the tooltip would display.
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

TEST_F(KitControls, TextFromOutsideIsNeverMarkup) {
    // Markup, an entity and ampersands must show literally: plain text format, and a width within
    // 2 of the raw string's advance.
    const QString hostile = QStringLiteral("<img src=\"/etc/passwd\"><b>bold</b> &amp;");
    KitText oneLine(hostile, KitFonts::system(14), &HalvoroTheme::ink);
    EXPECT_EQ(oneLine.textFormat(), Qt::PlainText);
    EXPECT_NEAR(oneLine.sizeHint().width(), oneLine.fontMetrics().horizontalAdvance(hostile), 2);

    // Tooltips show the text as written, markup or not.
    for (const QString& text : {hostile, QStringLiteral("R&D team"),
                                QStringLiteral("a < b && c > d"), QStringLiteral("<b>x</b>\ny")}) {
        // Elided text keeps its full text in the accessible name and the tooltip, and may shrink
        // to zero width.
        KitText elided(text, KitFonts::system(14), &HalvoroTheme::ink, KitText::Mode::elided);
        EXPECT_EQ(elided.accessibleName(), text);
        EXPECT_EQ(shownToolTip(elided.toolTip()), text);
        EXPECT_EQ(elided.minimumSizeHint().width(), 0);

        TagChip chip(text, true);
        EXPECT_EQ(chip.label()->textFormat(), Qt::PlainText);
        // The remove button's tooltip shows "Remove" and the chip's text, not read as markup.
        EXPECT_EQ(shownToolTip(chip.removeButton()->toolTip()),
                  QStringLiteral("Remove %1").arg(text));
    }
}

// A dark desktop's palette has light button text; a text on a light card inside a button
// (the sidebar's account row) still paints in its own colour, whole or elided.
TEST_F(KitControls, TextInsideAButtonPaintsInItsOwnColourOnADarkDesktop) {
    // The palette gives near-white text roles and a white button, as a dark desktop would. Text
    // painted from the palette would vanish on the white card, so a darkest pixel under 80 shows
    // that KitText used its own dark colour, in both modes.
    for (const KitText::Mode mode : {KitText::Mode::oneLine, KitText::Mode::elided}) {
        QPushButton card;
        QPalette dark = card.palette();
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            dark.setColor(role, QColor(0xEC, 0xEC, 0xEE));
        }
        dark.setColor(QPalette::Button, Qt::white);
        card.setPalette(dark);
        card.resize(200, 40);
        auto* text = new KitText(
            QStringLiteral("Ada"), KitFonts::system(15, QFont::DemiBold),
            [] { return QColor(0x14, 0x18, 0x1E); }, mode, &card);
        text->setGeometry(10, 5, 180, 30);
        // grab renders the text with the button's palette around it, as it would appear on screen.
        const QImage image = text->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
            }
        }
        EXPECT_LT(darkest, 80) << "mode " << static_cast<int>(mode);
    }
}

TEST_F(KitControls, FootnoteWrapsInItsFixedColour) {
    Footnote note(QStringLiteral("lock.fill"),
                  QStringLiteral("One two three four five six seven eight nine ten eleven "
                                 "twelve thirteen fourteen fifteen sixteen"));
    for (const char* theme : {"koi", "classic"}) {
        ThemeScope scope(QString::fromLatin1(theme));
        // The footnote colour is the same in both themes, so it does not come from the theme.
        EXPECT_EQ(note.text()->color(), QColor(0x8A, 0x7E, 0x6A));
    }
    const int line = note.text()->fontMetrics().height();
    // At 160 wide the sixteen words wrap into at least three lines, and the text sits at x 21.
    note.resize(160, note.heightForWidth(160));
    note.show();
    EXPECT_GE(note.height(), 3 * line) << "every line shown";
    EXPECT_EQ(note.text()->x(), 14 + 7);
}

TEST_F(KitControls, CautionBoxSpansTheWidthAndAvatarShowsItsInitials) {
    QWidget column;
    auto* stack = new QVBoxLayout(&column);
    auto* box = new CautionBox(QStringLiteral("Careful"));
    stack->addWidget(box);
    column.resize(400, 100);
    column.show();
    // A CautionBox stretches across the layout's inner width, and its text starts at x 32.
    EXPECT_EQ(box->width(),
              400 - stack->contentsMargins().left() - stack->contentsMargins().right());
    EXPECT_EQ(box->text()->x(), 10 + 14 + 8);

    // An empty name shows "?" with font size 16.8 at size 40; initials show as given, with no case
    // change.
    Avatar empty(QString(), 40);
    EXPECT_EQ(empty.shownText(), QStringLiteral("?"));
    EXPECT_DOUBLE_EQ(empty.fontSize(), 16.8);
    EXPECT_EQ(empty.size(), QSize(40, 40));
    Avatar initials(QStringLiteral("ak"), 28);
    EXPECT_EQ(initials.shownText(), QStringLiteral("ak")) << "shown as given";
    initials.resize(28, 28);
    // The same pixel renders differently under classic, so the avatar's fill follows the theme.
    const QColor koiTop = render(initials).pixelColor(8, 8);
    ThemeScope classic(QStringLiteral("classic"));
    EXPECT_NE(render(initials).pixelColor(8, 8), koiTop);
}

TEST_F(KitControls, ButtonStylesWidthAndPressedOpacity) {
    QWidget column;
    auto* stack = new QVBoxLayout(&column);
    stack->setContentsMargins(0, 0, 0, 0);
    // primary(true) fills the column's 300 pixels, primary(false) hugs its bold 15-point title
    // plus 32, and danger stays narrower than the column.
    auto* wide = new StyledButton(QStringLiteral("Sign in"), ButtonStyles::primary(true));
    auto* hugging = new StyledButton(QStringLiteral("Sign in"), ButtonStyles::primary(false));
    auto* danger = new StyledButton(QStringLiteral("Delete"), ButtonStyles::danger());
    for (QWidget* button : {static_cast<QWidget*>(wide), static_cast<QWidget*>(hugging),
                            static_cast<QWidget*>(danger)}) {
        stack->addWidget(button);
    }
    column.resize(300, 200);
    column.show();
    EXPECT_EQ(wide->width(), 300);
    const QFontMetrics bold(KitFonts::system(15, QFont::Bold));
    EXPECT_NEAR(hugging->width(), bold.horizontalAdvance(QStringLiteral("Sign in")) + 32, 1);
    EXPECT_LT(danger->width(), 300) << "danger never stretches";

    struct Case {
        ButtonStyle style;
        qreal pressed;
    };
    // Each style's pressed opacity, whether from the ButtonStyles factories or built from the
    // style types directly: setDown applies it, and releasing brings back 1.0.
    for (const Case& c :
         {Case{ButtonStyles::primary(false), 0.85}, Case{ButtonStyles::ghost(false), 0.7},
          Case{ButtonStyles::danger(), 0.8}, Case{PrimaryButtonStyle(true), 0.85},
          Case{GhostButtonStyle(true), 0.7}, Case{DangerButtonStyle(), 0.8}}) {
        StyledButton button(QStringLiteral("Go"), c.style);
        button.setDown(true);
        EXPECT_DOUBLE_EQ(button.opacity(), c.pressed);
        button.setDown(false);
        EXPECT_DOUBLE_EQ(button.opacity(), 1.0);
    }
}

TEST_F(KitControls, ALeadingSymbolSitsBeforeTheTitleAndThePairIsCentred) {
    // The ink's horizontal extent inside the border: the first and last columns with a
    // pixel off the white fill.
    const auto inkSpan = [](StyledButton& button) {
        const QImage image = render(button);
        int first = image.width();
        int last = -1;
        // Leaves a 4-pixel margin so the border is not counted. Ink is any opaque pixel with
        // lightness under 225.
        for (int x = 4; x < image.width() - 4; ++x) {
            for (int y = 4; y < image.height() - 4; ++y) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 255 && pixel.lightness() < 225) {
                    first = std::min(first, x);
                    last = x;
                }
            }
        }
        return std::pair{first, last};
    };
    StyledButton plain(QStringLiteral("Back"), ButtonStyles::ghost(true));
    StyledButton withSymbol(QStringLiteral("Back"), ButtonStyles::ghost(true));
    withSymbol.setLeadingSymbol(QStringLiteral("chevron.left"), 12, 5);
    // The leading symbol widens the hint by 12 plus 5, the symbol and its gap.
    EXPECT_NEAR(withSymbol.sizeHint().width() - plain.sizeHint().width(), 12 + 5, 1);
    for (StyledButton* button : {&plain, &withSymbol}) {
        button->resize(240, button->sizeHint().height());
    }
    const auto [plainFirst, plainLast] = inkSpan(plain);
    const auto [first, last] = inkSpan(withSymbol);
    // The ink span grows by those 17 pixels, sits centred in the 240-wide button, and starts more
    // than 4 pixels left of the plain title.
    EXPECT_NEAR(plainLast - plainFirst + 17, last - first, 4) << "symbol, gap, then the title";
    EXPECT_NEAR(first, 240 - 1 - last, 3) << "the pair is centred";
    EXPECT_LT(first, plainFirst - 4) << "the symbol comes first";

    // An unknown name draws nothing but keeps its room.
    StyledButton unknown(QStringLiteral("Back"), ButtonStyles::ghost(true));
    unknown.setLeadingSymbol(QStringLiteral("no.such.symbol"), 12, 5);
    unknown.resize(240, unknown.sizeHint().height());
    // An unknown symbol draws nothing but keeps its room, so the first ink is the title, pushed
    // right of the plain button's title.
    EXPECT_GT(inkSpan(unknown).first, plainFirst + 6);
}

TEST_F(KitControls, PrimaryButtonShadowFallsBeyondTheWidgetsAroundIt) {
    QWidget host;
    host.setAutoFillBackground(true);
    host.setPalette(QPalette(Qt::white, Qt::white));
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(20, 20, 20, 20);
    // A row that hugs its buttons, as panes build them: the shadow must not end at its edge.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* primary = new StyledButton(QStringLiteral("Continue"), ButtonStyles::primary(false));
    line->addWidget(primary);
    line->addWidget(new StyledButton(QStringLiteral("Import"), ButtonStyles::ghost(false)));
    column->addWidget(row);
    column->addStretch();
    host.resize(240, 140);
    host.show();
    // One DropShadow exists, a child of the host rather than of the row, so the shadow can reach
    // below the row's bottom edge.
    const QList<DropShadow*> shadows = host.findChildren<DropShadow*>();
    ASSERT_EQ(shadows.size(), 1) << "only the primary style casts one";
    EXPECT_EQ(shadows[0]->caster(), primary);
    EXPECT_EQ(shadows[0]->parentWidget(), &host) << "on the surface, not in the row";
    const auto below = [&] {
        const QPoint centre = primary->mapTo(&host, primary->rect().center());
        // Samples 3 pixels below the row, under the button's centre; on the white host, red under
        // 250 means shadow.
        return render(host).pixelColor(centre.x(), row->geometry().bottom() + 3);
    };
    EXPECT_LT(below().red(), 250) << "violet shadow under the button";

    // It follows when the row moves, and goes when the row is hidden.
    column->insertSpacing(0, 30);
    // Activating applies the new spacing now; the shadow's geometry must still cover the moved
    // button.
    host.layout()->activate();
    EXPECT_TRUE(shadows[0]->geometry().contains(
        QRect(primary->mapTo(&host, QPoint(0, 0)), primary->size())));
    row->hide();
    // Hiding the row hides the button, and the shadow goes with it.
    EXPECT_FALSE(shadows[0]->isVisible());
}

// A disabled button reads as out of reach in either theme: the primary one pales to a wash
// of its violet and casts no shadow, the ghost one's label goes faint; the danger style,
// never disabled where it is used, keeps its look. A press dims the whole button.
TEST_F(KitControls, DisabledButtonsPaleAndPressedOnesDim) {
    // The darkest pixel of the label, inside the insets.
    const auto darkestInk = [](const QImage& image, const ButtonStyle& style) {
        int darkest = 255;
        // Scans only inside the style's insets, so the border does not count as ink.
        const QRect label = image.rect().marginsRemoved(style.insets.toMargins());
        for (int y = label.top(); y <= label.bottom(); ++y) {
            for (int x = label.left(); x <= label.right(); ++x) {
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
            }
        }
        return darkest;
    };
    for (const char* theme : {"koi", "classic"}) {
        SCOPED_TRACE(theme);
        ThemeScope scope(QString::fromLatin1(theme));

        QWidget host;
        host.setAutoFillBackground(true);
        host.setPalette(QPalette(Qt::white, Qt::white));
        auto* primary =
            new StyledButton(QStringLiteral("Continue"), ButtonStyles::primary(false), &host);
        primary->move(20, 20);
        primary->resize(primary->sizeHint());
        host.resize(primary->width() + 40, primary->height() + 40);
        host.show();
        // fill is at x 3 mid-height, inside the fill; below is 3 pixels under the button's bottom
        // edge, where the shadow falls.
        const QPoint fill(3, primary->height() / 2);
        const QPoint below = primary->geometry().center() + QPoint(0, primary->height() / 2 + 3);
        const QImage enabled = render(*primary);
        EXPECT_LT(render(host).pixelColor(below).red(), 250) << "the violet shadow";
        primary->setEnabled(false);
        const QImage disabled = render(*primary);
        // Disabled, the fill's alpha drops under 60% of the enabled alpha but stays above 0, and
        // the pixel below becomes exact white.
        EXPECT_LT(disabled.pixelColor(fill).alpha(), enabled.pixelColor(fill).alpha() * 6 / 10)
            << "a wash of the fill";
        EXPECT_GT(disabled.pixelColor(fill).alpha(), 0) << "still a button";
        EXPECT_EQ(render(host).pixelColor(below), QColor(Qt::white)) << "no shadow";
        primary->setEnabled(true);
        // Enabling again gives back the exact enabled image.
        EXPECT_EQ(render(*primary), enabled);

        StyledButton ghost(QStringLiteral("Export"), ButtonStyles::ghost(false));
        ghost.resize(ghost.sizeHint());
        const int ink = darkestInk(render(ghost), ghost.style());
        ghost.setEnabled(false);
        // Disabled, the ghost label's darkest pixel is more than 40 lighter, while its fill stays
        // white.
        EXPECT_GT(darkestInk(render(ghost), ghost.style()), ink + 40) << "a faint label";
        EXPECT_EQ(render(ghost).pixelColor(4, ghost.height() / 2), QColor(Qt::white));

        StyledButton danger(QStringLiteral("Clear"), ButtonStyles::danger());
        danger.resize(danger.sizeHint());
        const QImage dangerLook = render(danger);
        danger.setEnabled(false);
        // The danger style renders the same enabled and disabled.
        EXPECT_EQ(render(danger), dangerLook);
    }

    StyledButton button(QStringLiteral("Continue"), ButtonStyles::primary(false));
    button.resize(button.sizeHint());
    const QImage enabled = render(button);
    // Runs once, outside the theme loop: a press lowers the fill's alpha.
    button.setDown(true);
    const QPoint fill(3, button.height() / 2);
    EXPECT_LT(render(button).pixelColor(fill).alpha(), enabled.pixelColor(fill).alpha());
}

TEST_F(KitControls, GhostKeepsItsWhiteFillInBothThemes) {
    StyledButton ghost(QStringLiteral("Import"), ButtonStyles::ghost(false));
    ghost.resize(ghost.sizeHint());
    for (const char* theme : {"koi", "classic"}) {
        ThemeScope scope(QString::fromLatin1(theme));
        // The ghost fill at x 4 stays exact white in both themes.
        EXPECT_EQ(render(ghost).pixelColor(4, ghost.height() / 2), QColor(Qt::white)) << theme;
    }
}

// An alert's default button, the one Return presses, wears the primary look whatever style it
// was added in, so the user sees which answer Return gives; the others keep their own. Moved
// to another button, the default look goes with it. Measured in the fill beside the title.
TEST_F(KitControls, AnAlertsDefaultButtonWearsThePrimaryLook) {
    // fillOf samples x 5 mid-height. looksAs compares that pixel with a fresh button of the given
    // style, same title and size, within 2.
    const auto fillOf = [](StyledButton& button) {
        return render(button).pixelColor(5, button.height() / 2);
    };
    const auto looksAs = [&](StyledButton& button, const ButtonStyle& style) {
        StyledButton reference(button.title(), style);
        reference.resize(button.size());
        return near(fillOf(button), fillOf(reference), 2);
    };
    for (const char* theme : {"koi", "classic"}) {
        SCOPED_TRACE(theme);
        ThemeScope scope(QString::fromLatin1(theme));
        KitAlert alert(QStringLiteral("Halvoro"), QStringLiteral("Clear everything?"), {});
        StyledButton* clear = alert.addKitButton(QStringLiteral("Clear"), ButtonStyles::danger(),
                                                 QMessageBox::AcceptRole);
        StyledButton* cancel = alert.addKitButton(
            QStringLiteral("Cancel"), ButtonStyles::ghost(false), QMessageBox::RejectRole);
        // With cancel as default it must look primary while clear keeps danger, and its width must
        // match the hint of the bolder primary title.
        alert.setDefaultKitButton(cancel);
        alert.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(looksAs(*cancel, ButtonStyles::primary(false)));
        EXPECT_TRUE(looksAs(*clear, ButtonStyles::danger()));
        EXPECT_EQ(cancel->width(), cancel->sizeHint().width()) << "sized for its bolder title";

        // Moving the default restyles clear as primary and returns cancel to its ghost look.
        alert.setDefaultKitButton(clear);
        EXPECT_TRUE(looksAs(*clear, ButtonStyles::primary(false)));
        EXPECT_TRUE(looksAs(*cancel, ButtonStyles::ghost(false)));
        alert.hide();
    }
}

TEST_F(KitControls, FocusRingOnlyAfterKeyboardFocus) {
    QWidget window;
    auto* first = new HalvoroToggle(&window);
    auto* toggle = new HalvoroToggle(&window);
    toggle->move(50, 0);
    window.resize(100, 30);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    const QPoint edge(19, 1);  // on the track's top edge, inside the 2-pixel ring
    const QColor plain = render(*toggle).pixelColor(edge);
    // A mouse click gives focus without a ring. setOn(false) undoes the click's flip, and the wait
    // lets the animation finish, so the sample compares with the plain off state.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->hasFocus());
    toggle->setOn(false);
    QTest::qWait(HalvoroToggle::animationMs + 50);
    EXPECT_EQ(render(*toggle).pixelColor(edge), plain) << "no ring after a click";
    // Tab from the first toggle gives keyboard focus, and the edge pixel must come within 40 of
    // violet.
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(toggle->hasFocus());
    EXPECT_TRUE(near(render(*toggle).pixelColor(edge), HalvoroTheme::violet(), 40));
}

// The ring must stand out on every control, whatever its own fill: a violet switch that
// is on and the violet primary button included. Counted as pixels that change clearly
// (one channel by 64 or more), at least as many as the control's width and height
// together, about a quarter of a one-pixel outline.
TEST_F(KitControls, EveryFocusableControlShowsItsRingInBothThemes) {
    struct Case {
        const char* name;
        // Builds the control in `parent` and returns the widget that takes the focus.
        std::function<QWidget*(QWidget* parent)> make;
    };
    // Returns a maker that builds a StyledButton in the given style, for the table below.
    const auto button = [](ButtonStyle style) {
        return [style](QWidget* parent) -> QWidget* {
            return new StyledButton(QStringLiteral("Continue"), style, parent);
        };
    };
    // Builds a two-option segmented control with the first option selected and returns the segment
    // at index, so both a selected and an unselected segment are tested.
    const auto segment = [](int index) {
        return [index](QWidget* parent) -> QWidget* {
            auto* control =
                new HalvoroSegmented({{1, QStringLiteral("Violet")}, {2, QStringLiteral("Mono")}},
                                     HalvoroSegmented::SizeClass::small, parent);
            control->setSelection(1);
            return control->segments()[index];
        };
    };
    const Case cases[] = {
        {"toggle off", [](QWidget* parent) -> QWidget* { return new HalvoroToggle(parent); }},
        {"toggle on",
         [](QWidget* parent) -> QWidget* {
             auto* toggle = new HalvoroToggle(parent);
             toggle->setOn(true);
             return toggle;
         }},
        {"primary button", button(ButtonStyles::primary(false))},
        {"full-width primary button", button(ButtonStyles::primary(true))},
        {"ghost button", button(ButtonStyles::ghost(false))},
        {"danger button", button(ButtonStyles::danger())},
        {"link", button(ButtonStyles::link())},
        {"selected segment", segment(0)},
        {"other segment", segment(1)},
        {"menu picker",
         [](QWidget* parent) -> QWidget* {
             return new HalvoroMenuPicker({{1, QStringLiteral("English")}}, parent);
         }},
        {"chip's remove button",
         [](QWidget* parent) -> QWidget* {
             return (new TagChip(QStringLiteral("Halvoro"), true, parent))->removeButton();
         }},
        {"add chip",
         [](QWidget* parent) -> QWidget* { return new AddChip(QStringLiteral("Add"), parent); }},
        {"search field",
         [](QWidget* parent) -> QWidget* {
             return (new SearchField(QStringLiteral("Search"), parent))->editor();
         }},
        {"trash button",
         [](QWidget* parent) -> QWidget* {
             return new SymbolButton(QStringLiteral("trash"), 14, parent);
         }},
        {"button over a row's symbol",
         [](QWidget* parent) -> QWidget* {
             auto* button = new SymbolButton(QString(), 13.5, parent);
             button->setFixedSize(22, 22);
             return button;
         }},
        {"a card's text field",
         [](QWidget* parent) -> QWidget* {
             // The field sits in a FieldFrame parented to the window. The field takes focus, while
             // the frame is the painted control found by the walk up below.
             auto* field = new QLineEdit;
             field->setFrame(false);
             FieldFrame::clearBackground(field);
             new FieldFrame(field, QMargins(11, 8, 11, 8), parent);
             return field;
         }},
        {"a card's text editor",
         [](QWidget* parent) -> QWidget* {
             auto* notes = new QPlainTextEdit;
             notes->setFrameShape(QFrame::NoFrame);
             auto* frame = new FieldFrame(notes, QMargins(8, 8, 8, 8), parent);
             frame->setFixedSize(180, 50);
             return notes;
         }},
    };
    // HALVORO_SHOTS=<folder> also writes each theme's cases, plain beside focused, as
    // focus-<theme>.png for looking at.
    const QString shots = qEnvironmentVariable("HALVORO_SHOTS");
    for (const char* theme : {"koi", "classic"}) {
        ThemeScope scope(QString::fromLatin1(theme));
        // Each case gets a 60-pixel row in the sheet: plain in the left 220 pixels, focused in the
        // right.
        QImage sheet(440, 60 * static_cast<int>(std::size(cases)), QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter sheetPainter(&sheet);
        int row = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(theme) + ": " + c.name);
            QWidget window;
            window.setAutoFillBackground(true);
            QPalette palette = window.palette();
            palette.setColor(QPalette::Window, HalvoroTheme::card());
            window.setPalette(palette);
            auto* layout = new QHBoxLayout(&window);
            layout->setContentsMargins(12, 12, 12, 12);
            // A 1x1 focusable widget holds focus for the plain image, so taking focus is the only
            // difference between the two renders.
            auto* elsewhere = new QWidget(&window);
            elsewhere->setFocusPolicy(Qt::StrongFocus);
            elsewhere->setFixedSize(1, 1);
            layout->addWidget(elsewhere);
            QWidget* target = c.make(&window);
            QWidget* control = target;  // the painted control: the target or its ancestor
            // Walks up to the window's direct child, since makers may return an inner widget such
            // as an editor or remove button.
            while (control->parentWidget() != &window) {
                control = control->parentWidget();
            }
            layout->addWidget(control);
            window.show();
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window)) {
                GTEST_SKIP() << "the platform does not activate windows";
            }
            elsewhere->setFocus(Qt::OtherFocusReason);
            const QImage plain = render(window);
            target->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(target->hasFocus());
            const QImage focused = render(window);
            // Scans the control plus 4 pixels around it, so a ring drawn just outside still
            // counts.
            const QRect area = control->geometry().adjusted(-4, -4, 4, 4);
            int changed = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor a = plain.pixelColor(x, y);
                    const QColor b = focused.pixelColor(x, y);
                    if (std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                  std::abs(a.blue() - b.blue())}) >= 64) {
                        ++changed;
                    }
                }
            }
            // The changed count must reach the target's width plus height, the bar set out above.
            EXPECT_GE(changed, target->width() + target->height());
            sheetPainter.drawImage(QPoint(0, row * 60), plain.copy(0, 0, 220, 60));
            sheetPainter.drawImage(QPoint(220, row * 60), focused.copy(0, 0, 220, 60));
            ++row;
        }
        sheetPainter.end();
        if (!shots.isEmpty()) {
            sheet.save(QDir(shots).filePath(QStringLiteral("focus-%1.png").arg(theme)));
        }
    }
}

// A link has no fill for its ring to sit on: the ring runs in the room around the text and
// leaves every pixel of the glyphs as they were ("Skip" must not read "Skir").
TEST_F(KitControls, ALinksRingStaysOutsideItsText) {
    struct Case {
        const char* name;
        ButtonStyle style;
    };
    // faint is the 13-point link style with inkFaint as its label colour.
    ButtonStyle faint = ButtonStyles::link(13);
    faint.label = HalvoroTheme::inkFaint;
    const Case cases[] = {
        {"link", ButtonStyles::link()},
        {"faint link", faint},
        {"large link", ButtonStyles::link(14)},
    };
    for (const Case& c : cases) {
        // "gjpqy" is all descenders, so a ring crossing the glyph bottoms would show.
        for (const char* title : {"Skip", "Forgot password?", "gjpqy"}) {
            SCOPED_TRACE(std::string(c.name) + ": " + title);
            QWidget window;
            window.setAutoFillBackground(true);
            window.setPalette(QPalette(Qt::white, Qt::white));
            auto* elsewhere = new QWidget(&window);
            elsewhere->setFocusPolicy(Qt::StrongFocus);
            elsewhere->setFixedSize(1, 1);
            auto* link = new StyledButton(QString::fromLatin1(title), c.style, &window);
            link->move(10, 10);
            link->resize(link->sizeHint());
            window.resize(link->width() + 20, link->height() + 20);
            window.show();
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window)) {
                GTEST_SKIP() << "the platform does not activate windows";
            }
            elsewhere->setFocus(Qt::OtherFocusReason);
            const QImage plain = render(*link);
            link->setFocus(Qt::TabFocusReason);
            const QImage focused = render(*link);
            QRect glyphs;
            int ring = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    // glyphs grows to the box of every non-transparent pixel in the plain render;
                    // ring counts every pixel focus changed.
                    if (plain.pixelColor(x, y).alpha() > 0) {
                        glyphs |= QRect(x, y, 1, 1);
                    }
                    if (plain.pixel(x, y) != focused.pixel(x, y)) {
                        ++ring;
                    }
                }
            }
            ASSERT_FALSE(glyphs.isEmpty());
            EXPECT_GE(ring, link->width() + link->height()) << "the ring shows";
            int overGlyphs = 0;
            // No changed pixel may fall inside the glyph box.
            for (int y = glyphs.top(); y <= glyphs.bottom(); ++y) {
                for (int x = glyphs.left(); x <= glyphs.right(); ++x) {
                    overGlyphs += plain.pixel(x, y) != focused.pixel(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(overGlyphs, 0)
                << "glyph box " << glyphs.x() << "," << glyphs.y() << " " << glyphs.width() << "x"
                << glyphs.height() << " in " << link->width() << "x" << link->height();
        }
    }
}

// Spins only while visible: not before host.show, and it stops on hide. Small is 16x16 and regular
// 20x20.
TEST_F(KitControls, SpinnerRunsOnlyWhileVisible) {
    QWidget host;
    auto* spinner = new Spinner(Spinner::Size::small, &HalvoroTheme::inkMuted, &host);
    EXPECT_EQ(spinner->size(), QSize(16, 16));
    EXPECT_FALSE(spinner->isSpinning());
    host.show();
    EXPECT_TRUE(spinner->isSpinning());
    host.hide();
    EXPECT_FALSE(spinner->isSpinning());
    EXPECT_EQ(Spinner(Spinner::Size::regular, &HalvoroTheme::inkMuted).size(), QSize(20, 20));
}

}  // namespace
}  // namespace halvoro
