/*
 * Checks a flow layout that places children left to right and starts a new line when the next
 * child would pass the width. It is tested through its static measure and place functions and as a
 * Qt layout on a widget. Measure returns the size the lines take at a width, or of one unbounded
 * line. Place returns each child's frame inside given bounds, and one test checks that placing
 * into the measured size reproduces the measured lines. The Qt layout test drives sizeHint,
 * heightForWidth, minimumSize and setGeometry with margins and a hidden child.
 */
#include "Support/HalvoroControls/FlowLayout.h"

#include <gtest/gtest.h>
#include <QWidget>
#include <limits>
#include <memory>
#include <optional>

namespace halvoro {
namespace {

// Lets the case tables write a child list inline as a braced list of sizes.
std::vector<QSizeF> sizes(std::initializer_list<QSizeF> list) {
    return list;
}

TEST(FlowLayoutTest, Measure) {
    struct Case {
        const char* name;
        std::vector<QSizeF> children;
        std::optional<qreal> width;
        qreal spacing;
        qreal lineSpacing;
        QSizeF expected;
    };
    // Worked example, "three of 50 in 110": 50+6+50 = 106 fits, and adding 6+50 reaches 162 and
    // wraps, so the width is the widest line, 106, and the height is 20+6+20 = 46. "exact fit"
    // shows a line may reach W exactly (50+6+44 = 100), and with one point more (45) the second
    // child wraps, giving width 50 and height 46.
    const Case cases[] = {
        {"no children", {}, 300, 6, 6, {0, 0}},
        {"no children, negative spacing capped at W", {}, 300, -4, 6, {4, 0}},
        {"no children, negative spacing, W of 2", {}, 2, -4, 6, {2, 0}},
        {"one child wider than W stays, width capped", sizes({{500, 20}}), 300, 6, 6, {300, 20}},
        {"width 0: a line each", sizes({{50, 20}, {40, 30}, {60, 10}}), 0, 6, 6, {0, 72}},
        {"tallest child sets the line",
         sizes({{40, 20}, {40, 30}, {100, 20}}),
         100,
         6,
         6,
         {100, 56}},
        {"three of 50 in 110: 106 wide",
         sizes({{50, 20}, {50, 20}, {50, 20}}),
         110,
         6,
         6,
         {106, 46}},
        {"exact fit stays on the line", sizes({{50, 20}, {44, 20}}), 100, 6, 6, {100, 20}},
        {"one more point wraps", sizes({{50, 20}, {45, 20}}), 100, 6, 6, {50, 46}},
        {"unbounded: one line, sum plus gaps",
         sizes({{50, 20}, {70, 25}, {30, 10}}),
         std::nullopt,
         6,
         8,
         {162, 25}},
        {"trailing spacing not counted", sizes({{30, 10}, {30, 10}, {30, 10}}), 70, 5, 2, {65, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FlowLayout::measure(c.children, c.width, c.spacing, c.lineSpacing), c.expected);
    }
}

TEST(FlowLayoutTest, Place) {
    struct Case {
        const char* name;
        std::vector<QSizeF> children;
        QRectF bounds;
        std::vector<QRectF> expected;
    };
    // In the first case 40+6+40 ends at x 96, and 100 more would pass the right edge at 110, so
    // the third child starts the next line at y 5+30+6 = 41, under the taller child. In the last
    // case the 10-wide child goes after the second 60 at x 66, even though it would have fit on
    // the first line.
    const Case cases[] = {
        {"rows start at the left edge, children top-aligned",
         sizes({{40, 20}, {40, 30}, {100, 20}}),
         {10, 5, 100, 200},
         {{10, 5, 40, 20}, {56, 5, 40, 30}, {10, 41, 100, 20}}},
        {"a first child wider than the bounds overflows",
         sizes({{150, 20}, {20, 20}}),
         {0, 0, 100, 100},
         {{0, 0, 150, 20}, {0, 26, 20, 20}}},
        {"narrower grant than measured wraps at the grant",
         sizes({{50, 20}, {50, 20}, {50, 20}}),
         {0, 0, 60, 30},
         {{0, 0, 50, 20}, {0, 26, 50, 20}, {0, 52, 50, 20}}},
        {"never reordered to fill a gap",
         sizes({{60, 10}, {60, 10}, {10, 10}}),
         {0, 0, 100, 100},
         {{0, 0, 60, 10}, {0, 16, 60, 10}, {66, 16, 10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FlowLayout::place(c.children, c.bounds, 6, 6), c.expected);
    }
}

TEST(FlowLayoutTest, PlacingTheMeasuredWidthGivesTheMeasuredRows) {
    std::vector<QSizeF> chips;
    // Widths run from 30 to 89 and heights cycle 20, 24, 28, so lines break at varied places and
    // have mixed heights.
    for (int i = 0; i < 40; ++i) {
        chips.emplace_back(30 + (i * 37) % 60, 20 + (i % 3) * 4);
    }
    const QSizeF measured = FlowLayout::measure(chips, 260, 6, 6);
    const std::vector<QRectF> frames =
        FlowLayout::place(chips, QRectF(QPointF(0, 0), measured), 6, 6);
    qreal bottom = 0;
    for (const QRectF& frame : frames) {
        EXPECT_LE(frame.right(), measured.width());
        bottom = std::max(bottom, frame.bottom());
    }
    EXPECT_EQ(bottom, measured.height());
}

// A child with a fixed size hint.
class Block : public QWidget {
  public:
    explicit Block(QSize size) : size_(size) {}
    QSize sizeHint() const override { return size_; }

  private:
    QSize size_;
};

TEST(FlowLayoutTest, AsAQtLayout) {
    QWidget host;
    auto* flow = new FlowLayout(6, 6, &host);
    // Margins of 2 left and right and 3 top and bottom add 4 to every width and 6 to every height
    // checked below.
    flow->setContentsMargins(2, 3, 2, 3);
    auto* wide = new Block(QSize(400, 20));
    for (QWidget* child :
         {static_cast<QWidget*>(new Block(QSize(50, 20))),
          static_cast<QWidget*>(new Block(QSize(50, 30))), static_cast<QWidget*>(wide)}) {
        flow->addWidget(child);
    }
    EXPECT_TRUE(host.hasHeightForWidth());
    // The size hint is one unbounded line: 50+6+50+6+400 wide plus margins, and as high as the
    // tallest child, 30, plus 6 of margins.
    EXPECT_EQ(flow->sizeHint(), QSize(50 + 6 + 50 + 6 + 400 + 4, 30 + 6));
    // Of 110, 106 is left inside the margins: the two 50s fill it exactly and the 400-wide child
    // takes a second line of 20.
    EXPECT_EQ(flow->heightForWidth(110), 3 + 30 + 6 + 20 + 3);
    // The wide child overflows; it never raises the minimum width.
    EXPECT_EQ(flow->minimumSize().width(), 4);

    // 114 wide leaves 110 inside, so the same two lines result, and the wide child starts at the
    // left margin of the second line, passing the host's width.
    host.resize(114, 200);
    flow->activate();
    flow->setGeometry(host.rect());
    EXPECT_EQ(wide->geometry(), QRect(2, 3 + 30 + 6, 400, 20));
    EXPECT_EQ(flow->itemAt(1)->geometry(), QRect(2 + 56, 3, 50, 30));

    // Hidden children take neither room nor spacing.
    flow->itemAt(1)->widget()->hide();
    // With the 30-high child hidden, 50+6+400 passes 106, so there are two lines of 20 each.
    EXPECT_EQ(flow->heightForWidth(110), 3 + 20 + 6 + 20 + 3);
    // takeAt hands the item out of the layout, so it is deleted here. The hidden child still
    // counts, which leaves 2.
    delete flow->takeAt(0);
    EXPECT_EQ(flow->count(), 2);
}

}  // namespace
}  // namespace halvoro
