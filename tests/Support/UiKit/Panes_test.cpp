/*
 * Lays out and renders the kit's pane pieces and checks their geometry, fonts, colours and
 * behaviour down to single pixels. The pieces covered are cards, rows, headers, the scrolling
 * scaffold, themed text, card shadows, keycaps, eyebrows and icon tiles. Most tests build a small
 * widget tree and show it so that layouts run. They then read positions through in() and colours
 * through render(). The fixture installs the kit before each test and clears the theme preference
 * after it, so a stored theme does not reach the next test.
 */
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "KitTestUtil.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/PaneScaffold.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/SettingRow.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/DropShadow.h"
#include "Support/HalvoroTheme/Eyebrow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/IconTile.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace halvoro {
namespace {

using test::near;
using test::render;
using test::ThemeScope;

class KitPanes : public ::testing::Test {
  protected:
    void SetUp() override { UiKit::install(*qApp); }
    void TearDown() override { UserDefaults::standard().remove(AppPreferences::appThemeKey); }
};

// The rectangle of `child` in `ancestor`'s coordinates.
QRect in(const QWidget* ancestor, const QWidget* child) {
    // Maps the child's origin up through its parents into the ancestor and keeps the child's own
    // size.
    return QRect(child->mapTo(ancestor, QPoint(0, 0)), child->size());
}

TEST_F(KitPanes, SectionCardHeadingSubtitleAndBody) {
    struct Case {
        const char* name;
        bool glyph;
        bool subtitle;
        int subtitleIndent;
        int bodyGap;
        QFont::Weight weight;
        qreal titleSize;
    };
    // With a 28-wide glyph tile and its 10 gap, the title starts at 16+38 = 54, the subtitle is
    // indented the same 38, and the title is DemiBold 17.5. Without a glyph, the title is Bold 17
    // at (16,16). Without a subtitle, the body sits 12 below the heading instead of 10.
    const Case cases[] = {
        {"glyph and subtitle", true, true, 38, 10, QFont::DemiBold, 17.5},
        {"subtitle only", false, true, 0, 10, QFont::Bold, 17},
        {"title only", false, false, 0, 12, QFont::Bold, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        // A missing glyph or subtitle leaves tile() or subtitle() null.
        auto* card = new SectionCard(
            c.glyph ? std::optional(QStringLiteral("waveform")) : std::nullopt,
            QStringLiteral("Indicator"),
            c.subtitle ? std::optional(QStringLiteral("How it looks.")) : std::nullopt);
        auto* body = new QLabel(QStringLiteral("body"));
        card->addContent(body);
        column->addWidget(card);
        column->addStretch();
        host.resize(400, 300);
        host.show();

        EXPECT_EQ(card->width(), 400) << "a card spans its container";
        EXPECT_EQ(card->title()->font().weight(), c.weight);
        EXPECT_EQ(card->title()->font(), KitFonts::system(c.titleSize, c.weight));
        const QRect title = in(card, card->title());
        // QRect::bottom() is inclusive, so +1 gives the first row below. The heading ends at
        // whichever of title and tile ends lower.
        int headingBottom = title.bottom() + 1;
        if (c.glyph) {
            ASSERT_NE(card->tile(), nullptr);
            const QRect tile = in(card, card->tile());
            EXPECT_EQ(tile.size(), QSize(28, 28));
            EXPECT_EQ(tile.topLeft().x(), 16);
            EXPECT_EQ(title.left(), 16 + 28 + 10);
            headingBottom = std::max(headingBottom, tile.bottom() + 1);
        } else {
            EXPECT_EQ(card->tile(), nullptr);
            EXPECT_EQ(title.topLeft(), QPoint(16, 16));
        }
        int bodyTop = headingBottom + c.bodyGap;
        if (c.subtitle) {
            const QRect sub = in(card, card->subtitle());
            // The subtitle is positioned by its text area, inside its own contents margins.
            const QRect text = sub.marginsRemoved(card->subtitle()->contentsMargins());
            EXPECT_EQ(text.left(), 16 + c.subtitleIndent);
            EXPECT_EQ(text.top(), headingBottom + 2);
            // With a subtitle, the body gap is measured from the subtitle's bottom instead of the
            // heading's.
            bodyTop = sub.bottom() + 1 + c.bodyGap;
        }
        EXPECT_EQ(in(card, body).top(), bodyTop);
        EXPECT_EQ(in(card, body).left(), 16);
    }
}

TEST_F(KitPanes, SettingRowGrowsForItsSubLineAndNamesItsControl) {
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* toggle = new HalvoroToggle;
    auto* row = new SettingRow(QStringLiteral("Keep transcripts"),
                               QStringLiteral("A long sub-line that needs several lines at this "
                                              "width and is never cut short, however long it "
                                              "runs on and on."),
                               toggle);
    column->addWidget(row);
    column->addStretch();
    // At 260 wide the sub-line wraps to at least three lines, so the row must grow with it.
    host.resize(260, 400);
    host.show();
    // The row gives its label to the toggle as its accessible name because the toggle had none.
    // The second row below shows that an existing name is kept.
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Keep transcripts"));
    const int line = row->sub()->fontMetrics().height();
    EXPECT_GE(row->sub()->height(), 3 * line);
    const QRect label = in(row, row->label());
    const QRect sub = in(row, row->sub());
    // Row padding is 9 above the label and 9 below the sub-line, with 2 between them.
    EXPECT_EQ(label.top(), 9);
    EXPECT_EQ(sub.top(), label.bottom() + 1 + 2);
    EXPECT_EQ(row->height(), sub.bottom() + 1 + 9);
    // The toggle is centred within 1 pixel on the label-and-sub block, and sits at least 20 pixels
    // clear of the sub-line's right edge.
    const int blockCentre = (label.top() + sub.bottom()) / 2;
    EXPECT_NEAR(in(row, toggle).center().y(), blockCentre, 1) << "centred on the label block";
    EXPECT_GE(toggle->x() - (sub.right() + 1), 12 + 8);

    auto* named = new HalvoroToggle;
    named->setAccessibleName(QStringLiteral("Own name"));
    SettingRow keeps(QStringLiteral("Label"), std::nullopt, named);
    EXPECT_EQ(named->accessibleName(), QStringLiteral("Own name"));
}

TEST_F(KitPanes, HeaderShowsWhatItIsGiven) {
    PaneHeader bare(std::nullopt, QStringLiteral("Shortcuts"), std::nullopt);
    EXPECT_EQ(bare.eyebrow(), nullptr);
    EXPECT_EQ(bare.subtitle(), nullptr);
    EXPECT_EQ(bare.trailing(), nullptr);
    // A header given only a title has no eyebrow, subtitle or trailing widget, and its title uses
    // the bold 30-point system font tracked by -0.5.
    EXPECT_EQ(bare.title()->font(), KitFonts::tracked(KitFonts::system(30, QFont::Bold), -0.5));

    PaneHeader full(QStringLiteral("Settings"), QStringLiteral("Appearance"),
                    QStringLiteral("How Halvoro looks."), new QLabel(QStringLiteral("x")));
    ASSERT_NE(full.eyebrow(), nullptr);
    EXPECT_EQ(full.eyebrow()->text(), QStringLiteral("SETTINGS"));
    EXPECT_EQ(full.subtitle()->color(), HalvoroTheme::inkMuted());
    full.resize(500, 120);
    full.show();
    // The title sits 3 below the eyebrow, and the trailing widget is flush right, since 499 is the
    // last column of 500.
    EXPECT_EQ(full.title()->y(), full.eyebrow()->geometry().bottom() + 1 + 3);
    EXPECT_EQ(full.trailing()->geometry().right(), 499);
}

TEST_F(KitPanes, ScaffoldScrollsVerticallyOverAFixedCanvasInTheLightScheme) {
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        stack->addWidget(
            new SectionCard(std::nullopt, QStringLiteral("Card %1").arg(i), std::nullopt));
    }
    auto* header = new PaneHeader(std::nullopt, QStringLiteral("Home"), std::nullopt);
    PaneScaffold pane(header, content);
    pane.resize(400, 300);
    pane.show();
    EXPECT_EQ(pane.palette().color(QPalette::Window), HalvoroTheme::canvas());
    EXPECT_EQ(pane.palette().color(QPalette::Base), QColor(Qt::white));
    // Horizontal scrolling is off, and twelve cards in 300 pixels of height give a positive
    // vertical range.
    EXPECT_EQ(pane.scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_GT(pane.scrollArea()->verticalScrollBar()->maximum(), 0);
    // The header is inset 26 from the left and 22 from the top. Content starts 16 below it and is
    // 52 narrower than the viewport, 26 on each side.
    EXPECT_EQ(in(&pane, header).topLeft(), QPoint(26, 22));
    EXPECT_EQ(in(&pane, content).top(), in(&pane, header).bottom() + 1 + 16);
    EXPECT_EQ(content->width(), pane.scrollArea()->viewport()->width() - 52);
    // Pixel (5,290) lies near the bottom-left corner, outside the content, so it shows the canvas.
    // It stays canvas after scrolling by 200, and after the theme switch the next render shows the
    // classic canvas with no other call.
    EXPECT_TRUE(near(render(pane).pixelColor(5, 290), QColor(0xECF1F8)));
    pane.scrollArea()->verticalScrollBar()->setValue(200);
    EXPECT_TRUE(near(render(pane).pixelColor(5, 290), QColor(0xECF1F8))) << "canvas stays";
    ThemeScope classic(QStringLiteral("classic"));
    EXPECT_TRUE(near(render(pane).pixelColor(5, 290), QColor(0xFAF7F1)));
}

// The page is as tall as its content at the width it has, with 30 below. A card's subtitle
// that wraps only at the card's least width (set here by a wide control) asks for more
// height there: that neither adds a scroll range to a page that fits nor lengthens one that
// scrolls.
TEST_F(KitPanes, ScaffoldScrollsAsFarAsItsContentReaches) {
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    SectionCard* last = nullptr;
    for (int i = 0; i < 4; ++i) {
        last = new SectionCard(std::nullopt, QStringLiteral("Card %1").arg(i),
                               QStringLiteral("A subtitle on one line in a wide pane, wrapping "
                                              "in a narrow one."));
        auto* control = new QWidget;
        // A 300-wide least width makes each card's subtitle wrap only near that width.
        control->setMinimumSize(300, 20);
        last->addContent(control);
        stack->addWidget(last);
    }
    PaneScaffold pane(new PaneHeader(std::nullopt, QStringLiteral("Home"), std::nullopt), content);
    QScrollArea* area = pane.scrollArea();
    pane.resize(900, 2000);
    pane.show();
    // Layout and scroll-range updates are posted, so events are processed after each resize before
    // the scroll bar is read.
    QCoreApplication::processEvents();
    // needed is the bottom of the last card in the scrolled widget's coordinates plus 30. At
    // needed-50 the range is exactly 50; at needed+20 there is no range and the scroll bar is
    // hidden.
    const int needed = last->mapTo(area->widget(), QPoint(0, last->height())).y() + 30;
    struct Case {
        const char* name;
        int height;
        int range;
    };
    const Case cases[] = {
        {"fits with 20 to spare", needed + 20, 0},
        {"50 short", needed - 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane.resize(900, c.height);
        QCoreApplication::processEvents();
        EXPECT_EQ(area->verticalScrollBar()->maximum(), c.range);
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.range > 0);
    }
}

// The page's texts can be selected with the mouse; each becomes selectable only when first
// pressed or focused, and looks the same before and after.
TEST_F(KitPanes, ScaffoldTextsSelectWithTheMouseAndLookTheSame) {
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    auto* note =
        new KitText(QStringLiteral("A note long enough to wrap onto a second line "
                                   "in a narrow pane, and then some more."),
                    KitFonts::system(14), &HalvoroTheme::inkFaint, KitText::Mode::wrapping);
    auto* passThrough =
        new KitText(QStringLiteral("Inside a row"), KitFonts::system(14), &HalvoroTheme::ink);
    // A text that ignores the mouse, as inside a clickable row, must neither take focus nor become
    // selectable.
    passThrough->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(note);
    stack->addWidget(passThrough);
    auto* header = new PaneHeader(std::nullopt, QStringLiteral("Home"), std::nullopt);
    PaneScaffold pane(header, content);
    pane.resize(300, 400);
    pane.show();
    pane.activateWindow();
    // Focus and mouse selection need an active window, so platforms that never activate one skip
    // instead of failing.
    if (!QTest::qWaitForWindowActive(&pane)) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    KitText* title = header->title();
    // Click focus keeps the texts out of the Tab chain while still letting a press make them
    // selectable.
    for (KitText* text : {title, note}) {
        EXPECT_EQ(text->focusPolicy(), Qt::ClickFocus) << "Tab keeps to the controls";
    }
    EXPECT_EQ(passThrough->focusPolicy(), Qt::NoFocus);

    const QImage before = render(pane);
    note->setFocus();
    EXPECT_TRUE(note->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The render after focusing must equal the earlier render pixel for pixel.
    EXPECT_EQ(render(pane), before) << "a text that turned selectable draws as it did";

    const int middle = title->height() / 2;
    // Drags along the title's middle row from the left edge to the right edge, which selects the
    // whole word.
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(1, middle));
    QTest::mouseMove(title, QPoint(title->width() - 1, middle));
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(title->width() - 1, middle));
    EXPECT_EQ(title->selectedText(), QStringLiteral("Home"));
    EXPECT_FALSE(passThrough->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(KitPanes, TextPaintsInTheThemeOfTheMoment) {
    // Full-block characters fill the middle pixel with solid ink, so it reads the ink colour
    // exactly. The text holds a pointer to the theme accessor, so the classic render picks up the
    // classic ink without being told.
    KitText text(QStringLiteral("█████"), KitFonts::system(30, QFont::Bold), &HalvoroTheme::ink);
    text.resize(text.sizeHint());
    const QPoint middle(text.width() / 2, text.height() / 2);
    EXPECT_EQ(render(text).pixelColor(middle), QColor(0x14181E));
    ThemeScope classic(QStringLiteral("classic"));
    EXPECT_EQ(render(text).pixelColor(middle), QColor(0x1B1813));
}

// A wrapping text remembers its height per width; whatever changes its lines must be
// measured again, not answered from before.
TEST_F(KitPanes, WrappingTextHeightFollowsWhatChangesItsLines) {
    const QString shortText = QStringLiteral("A few words.");
    const QString longText = QStringLiteral(
        "A text long enough to wrap onto several lines at the width the layout asks about, "
        "and then onto a few more.");
    const QFont small = KitFonts::system(13);
    struct Case {
        const char* name;
        std::function<void(KitText&)> change;
    };
    const Case cases[] = {
        {"text", [&](KitText& text) { text.setText(longText); }},
        {"font", [](KitText& text) { text.setFont(KitFonts::system(26)); }},
        {"margins", [](KitText& text) { text.setContentsMargins(0, 30, 0, 12); }},
        {"selectable",
         [](KitText& text) { text.setTextInteractionFlags(Qt::TextSelectableByMouse); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitText text(shortText, small, &HalvoroTheme::ink, KitText::Mode::wrapping);
        // Measuring at 120, 200 and 120 fills the per-width cache before the change, so a stale
        // answer at either width would differ from the fresh text.
        for (int width : {120, 200, 120}) {
            text.heightForWidth(width);
        }
        c.change(text);
        // The same text, changed before it was ever measured.
        KitText fresh(shortText, small, &HalvoroTheme::ink, KitText::Mode::wrapping);
        c.change(fresh);
        for (int width : {120, 200}) {
            EXPECT_EQ(text.heightForWidth(width), fresh.heightForWidth(width)) << width;
        }
    }
    KitText text(longText, small, &HalvoroTheme::ink, KitText::Mode::wrapping);
    // A taller answer at 100 than at 400 shows the widths do not share one cached height, and
    // asking at 100 again returns the same value.
    const int narrow = text.heightForWidth(100);
    EXPECT_GT(narrow, text.heightForWidth(400)) << "each width keeps its own height";
    EXPECT_EQ(text.heightForWidth(100), narrow);
}

TEST_F(KitPanes, CardFillBorderAndShadowFollowTheTheme) {
    QWidget host;
    host.resize(300, 200);
    auto* card = new CardSurface(16, &host);
    card->setGeometry(20, 20, 200, 100);
    host.show();
    // The shadow is a widget of its own that encloses the card and reaches more than 2 pixels
    // below it.
    ASSERT_NE(card->shadow(), nullptr);
    EXPECT_TRUE(card->shadow()->isVisible());
    EXPECT_TRUE(card->shadow()->geometry().contains(card->geometry()));
    EXPECT_GT(card->shadow()->geometry().bottom(), card->geometry().bottom() + 2);

    const QImage koi = render(*card);
    // Koi fills white at the middle. The classic render below shows the warmer card colour with no
    // repaint request.
    EXPECT_EQ(koi.pixelColor(100, 50), QColor(0xFFFFFF));
    // The border lies inside the outline: the edge pixel is the hairline over the fill.
    EXPECT_LT(koi.pixelColor(100, 0).red(), 255);
    EXPECT_EQ(koi.pixelColor(100, 1), QColor(0xFFFFFF));
    ThemeScope classic(QStringLiteral("classic"));
    EXPECT_EQ(render(*card).pixelColor(100, 50), QColor(0xFFFDF9));

    // The shadow layer follows its card and goes with it.
    card->move(40, 30);
    EXPECT_TRUE(card->shadow()->geometry().contains(card->geometry()));
    card->hide();
    EXPECT_FALSE(card->shadow()->isVisible());
    QPointer<DropShadow> shadow = card->shadow();
    delete card;
    // The shadow goes by a deferred delete, so posted DeferredDelete events are flushed before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shadow.isNull());
}

TEST_F(KitPanes, CardPiecesShowTheirTextsAsGiven) {
    Keycap key(QStringLiteral("fn / Globe"));
    EXPECT_EQ(key.text(), QStringLiteral("fn / Globe")) << "no translation, no case change";
    EXPECT_EQ(key.color(), HalvoroTheme::keycapText());
    EXPECT_TRUE(QFontInfo(key.font()).fixedPitch());
    // The keycap is as wide as its text's advance plus 18, within 1 pixel for rounding.
    EXPECT_NEAR(key.sizeHint().width(), key.fontMetrics().horizontalAdvance(key.text()) + 18, 1);

    Eyebrow eyebrow(QStringLiteral("Straße daily"));
    // The eyebrow capitalises its text, with ß becoming SS.
    EXPECT_EQ(eyebrow.text(), QStringLiteral("STRASSE DAILY"));
    EXPECT_EQ(eyebrow.color(), HalvoroTheme::inkFaint());

    IconTile tile(QStringLiteral("sparkles"), 28, 8, 15);
    EXPECT_EQ(tile.size(), QSize(28, 28));
    const QImage image = render(tile);
    // Pixel (2,14) is near the left edge at mid-height of the 28-pixel tile, inside the wash.
    // near() compares only red, green and blue, and the tolerance of 6 allows for precision lost
    // when a 12%-alpha colour is stored premultiplied.
    const QColor wash = image.pixelColor(2, 14);
    EXPECT_TRUE(near(wash, QColor(0x5C6CF2), 6)) << "the violet wash";
    EXPECT_NEAR(wash.alphaF(), 0.12, 0.01);
}

TEST_F(KitPanes, IconTileDrawsASymbolLargerThanItselfWhole) {
    IconTile tile(QStringLiteral("square.grid.2x2.fill"), 20, 6, 40);
    tile.resize(tile.sizeHint());
    const QImage image = render(tile);
    QRect glyph;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alphaF() > 0.9 && near(pixel, HalvoroTheme::violet(), 12)) {
                // Grows a bounding box over every nearly opaque violet pixel, which is the
                // symbol's ink.
                glyph |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_GE(glyph.width(), 32) << "the symbol is not cut to the 20-point tile";
    EXPECT_GE(glyph.height(), 32);
    // The tile's own fill keeps its size, centred under the symbol.
    const QPoint corner = image.rect().center() - QPoint(9, 9);
    // The image is at least 32 wide to hold the symbol, wider than the 20-pixel tile, so its left
    // edge at mid-height is empty. A point 9 up and left of the centre lies inside the tile's
    // fill.
    EXPECT_NEAR(image.pixelColor(0, image.height() / 2).alphaF(), 0.0, 0.01);
    EXPECT_GT(image.pixelColor(corner).alphaF(), 0.05);
}

}  // namespace
}  // namespace halvoro
