/*
 * Checks a badge's palette index, colour and initial against a table of labels. The expected
 * indexes equal the sum of the label's Unicode scalars modulo 6; for example "mail" gives 419 % 6
 * = 5, and "" gives 0.
 */
#include <gtest/gtest.h>

#include "App/Panes/AppBadge.h"

using namespace halvoro;

TEST(AppBadgeTest, ColourAndLetterFollowTheLabel) {
    struct Case {
        QString label;
        int index;
        QRgb colour;
        QString letter;
    };
    const Case cases[] = {
        {"Safari", 4, 0xEC6A9C, "S"},
        {"Unknown app", 1, 0x6FA8FF, "U"},
        {"mail", 5, 0x14B8A6, "M"},  // 109+97+105+108 = 419
        {"", 0, 0x7C5CFF, ""},
        // A letter outside the basic plane counts as one scalar and stays whole.
        {QString::fromUcs4(U"\U0001D49Cx"), (0x1D49C + 'x') % 6, 0,
         QString::fromUcs4(U"\U0001D49C")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(AppBadge::paletteIndex(c.label), c.index);
        // A colour of 0 marks a case whose colour is not checked.
        if (c.colour != 0) {
            EXPECT_EQ(appBadgeColor(c.label).rgb() & 0xFFFFFF, c.colour);
        }
        EXPECT_EQ(AppBadge::initial(c.label), c.letter);
    }
}
