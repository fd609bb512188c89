/*
 * Tests the assistant and about panes: which strings pass through translation, that the long
 * assistant paragraph wraps in a narrow pane, how the version text falls back when version or
 * build is empty, and that the contact link's keyboard focus ring is drawn in the room around its
 * text and never over it. The ring check renders the link alone onto a transparent image,
 * unfocused and focused, and compares the two pixel by pixel.
 */
#include "Settings/Views/AboutSettingsView.h"
#include "Settings/Views/AssistantSettingsView.h"
#include "SettingsViewsFixture.h"
#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {
class InfoPanesTest : public SettingsViewsTest {};
}  // namespace

TEST_F(InfoPanesTest, AssistantParagraphsStayInEnglish) {
    // After markLookups, strings that go through translation show up marked; the two long
    // paragraphs below stay as written.
    markLookups();
    AssistantSettingsView pane(&model());
    show(pane);
    EXPECT_EQ(visibleTexts(&pane),
              (QStringList{
                  marked("Assistant"),
                  marked("Ask questions or edit your selected text on demand."),
                  marked("How it works"),
                  "Hold (or tap) the assistant key, speak, and release. With text selected, the "
                  "assistant rewrites it or answers a question about it. Without a selection, ask "
                  "anything — the answer appears in a floating panel.",
                  marked("Set the assistant shortcut in the Shortcuts pane."),
                  marked("Privacy"),
                  "When you press the assistant key, the selected text is sent to the assistant "
                  "service for that request only.",
                  marked("Read only when you press the key · capped at 20,000 characters · never "
                         "passively."),
              }));
    // Showing the pane calls nothing on the coordinator.
    EXPECT_TRUE(coordinator.calls.isEmpty());
}

TEST_F(InfoPanesTest, AssistantParagraphsWrapWhenNarrow) {
    AssistantSettingsView pane(&model());
    pane.resize(360, 900);
    pane.show();
    QCoreApplication::processEvents();
    for (KitText* text : pane.findChildren<KitText*>()) {
        if (text->text().startsWith("Hold (or tap)")) {
            EXPECT_TRUE(text->wordWrap());
            // Taller than two lines of the widget's font means the paragraph broke into at least
            // three lines at this width.
            EXPECT_GT(text->height(), 2 * text->fontMetrics().height());
        }
    }
}

TEST_F(InfoPanesTest, VersionFallbacks) {
    struct Case {
        QString version, build, shown;
    };
    // An empty version becomes "0.0.0" and an empty build "0", each on its own, inside "version
    // (build)".
    const Case cases[] = {
        {"1.4.2", "87", "1.4.2 (87)"},
        {"1.4.2", "", "1.4.2 (0)"},
        {"", "", "0.0.0 (0)"},
        {"", "12", "0.0.0 (12)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AboutSettingsView::versionText(c.version, c.build), c.shown);
    }
}

TEST_F(InfoPanesTest, AboutShowsVersionVerbatimAndTheAddress) {
    markLookups();
    AboutSettingsView pane;
    show(pane);
    // Without arguments versionText uses the running app's values, so the label is compared with
    // it rather than a fixed string.
    EXPECT_EQ(pane.version()->text(), AboutSettingsView::versionText());
    EXPECT_TRUE(pane.version()->text().endsWith(")"));
    EXPECT_EQ(pane.contactLink()->title(), AboutSettingsView::supportAddress());
    EXPECT_TRUE(AboutSettingsView::supportAddress().contains('@'));
    EXPECT_EQ(
        visibleTexts(&pane).mid(0, 3),
        (QStringList{marked("Help & About"), marked("Version and support."), marked("Halvoro")}));
}

// The contact link wears the kit's ring in the room around its text, as every link does:
// the ring changes pixels around the address and none of the address's own.
TEST_F(InfoPanesTest, TheContactLinksRingStaysOffTheAddress) {
    AboutSettingsView pane;
    show(pane);
    pane.activateWindow();
    if (!QTest::qWaitForWindowActive(&pane)) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    StyledButton* link = pane.contactLink();
    // Renders only the link and its children onto transparent pixels, so everything that is not
    // transparent was painted by the link.
    const auto render = [link] {
        QImage image(link->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        link->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    pane.setFocus(Qt::OtherFocusReason);
    const QImage plain = render();
    link->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(link->hasFocus());
    const QImage focused = render();
    // Saving a picture of the area around the link happens only when HALVORO_SHOTS names a folder.
    if (const QString shots = qEnvironmentVariable("HALVORO_SHOTS"); !shots.isEmpty()) {
        pane.grab(QRect(link->mapTo(&pane, QPoint(-60, -20)), link->size() + QSize(80, 40)))
            .save(shots + "/about-contact-focused.png");
    }
    QRect glyphs;
    int ring = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            // The unfocused rendering paints only the address, so the box around its painted
            // pixels is the glyph box.
            if (plain.pixelColor(x, y).alpha() > 0) {
                glyphs |= QRect(x, y, 1, 1);
            }
            // Any pixel that differs between the two renderings counts toward the ring.
            ring += plain.pixel(x, y) != focused.pixel(x, y) ? 1 : 0;
        }
    }
    ASSERT_FALSE(glyphs.isEmpty());
    // At least width plus height changed pixels, half the link's perimeter.
    EXPECT_GE(ring, link->width() + link->height()) << "the ring shows";
    int overGlyphs = 0;
    for (int y = glyphs.top(); y <= glyphs.bottom(); ++y) {
        for (int x = glyphs.left(); x <= glyphs.right(); ++x) {
            overGlyphs += plain.pixel(x, y) != focused.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(overGlyphs, 0) << "glyph box " << glyphs.x() << "," << glyphs.y() << " "
                             << glyphs.width() << "x" << glyphs.height() << " in " << link->width()
                             << "x" << link->height();
    // The text keeps FocusRing::kRoom pixels clear on each side for the ring to sit in.
    EXPECT_GE(glyphs.left(), FocusRing::kRoom) << "room for the ring beside the text";
    EXPECT_LE(glyphs.right(), link->width() - 1 - FocusRing::kRoom);
}
