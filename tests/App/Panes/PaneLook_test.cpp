// The content panes keep their light look on a dark desktop: stock widgets inside them
// (their scroll bars) take the kit's light palette, not the desktop's.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "App/Panes/DictionaryPaneView.h"
#include "App/Panes/HistoryPaneView.h"
#include "App/Panes/HomePaneView.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/PaneScaffold.h"
#include "Support/HalvoroTheme/UiKit.h"

using namespace halvoro;

namespace {

// Puts a dark palette on the whole application for this object's lifetime and restores the saved
// palette when it is destroyed. Copying is deleted so the restore happens exactly once.
class DarkDesktop {
  public:
    // The current palette is saved before it is replaced, so the destructor can put it back.
    DarkDesktop() : saved_(QApplication::palette()) {
        QPalette dark;
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
            dark.setColor(role, QColor(0x202020));
        }
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            dark.setColor(role, Qt::white);
        }
        QApplication::setPalette(dark);
    }
    ~DarkDesktop() { QApplication::setPalette(saved_); }
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

  private:
    QPalette saved_;
};

}  // namespace

TEST(PaneLook, PanesStayLightOnADarkDesktop) {
    // The kit is installed first and the dark palette applied after it, so the panes must keep
    // their look even against a palette set later.
    UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    const DarkDesktop desktop;
    // Each scroll bar's colors are compared with the kit's light palette, role by role.
    const QPalette light = KitPalette::light();
    // Each pane is built with a null model, which is enough to build its widgets.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> panes[] = {
        {"home", [] { return std::make_unique<HomePaneView>(nullptr); }},
        {"history", [] { return std::make_unique<HistoryPaneView>(nullptr); }},
        {"dictionary", [] { return std::make_unique<DictionaryPaneView>(nullptr); }},
    };
    for (const auto& [name, make] : panes) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> pane = make();
        pane->resize(900, 700);
        pane->show();
        // The scroll bars that can show (a list sized to its rows never scrolls itself).
        QList<QScrollBar*> bars;
        for (QAbstractScrollArea* area : pane->findChildren<QAbstractScrollArea*>()) {
            // Areas whose vertical bar is always off are skipped, since those bars never show.
            if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                bars.append(area->verticalScrollBar());
            }
        }
        // Every pane must offer at least one bar, so the color check cannot pass with nothing to
        // check.
        ASSERT_FALSE(bars.isEmpty());
        for (QScrollBar* bar : bars) {
            for (const auto role : {QPalette::Window, QPalette::Button, QPalette::ButtonText}) {
                // The role is streamed so a failure names which color differs.
                EXPECT_EQ(bar->palette().color(role), light.color(role)) << role;
            }
        }
    }
}

// The panes' titles start at one left edge, so switching panes does not shift the title.
TEST(PaneLook, TitlesStartAtOneLeftEdge) {
    UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    // Returns null when the pane has no PaneHeader, so the ASSERT below catches a missing title.
    const auto headerTitle = [](QWidget& pane) -> QWidget* {
        auto* header = pane.findChild<PaneHeader*>();
        return header ? header->title() : nullptr;
    };
    // The home pane's title is found by its text, since it has no PaneHeader.
    const auto homeTitle = [](QWidget& pane) -> QWidget* {
        for (KitText* text : pane.findChildren<KitText*>()) {
            if (text->text() == "Speak naturally, write perfectly.") {
                return text;
            }
        }
        return nullptr;
    };
    const std::tuple<const char*, std::function<std::unique_ptr<QWidget>()>,
                     std::function<QWidget*(QWidget&)>>
        panes[] = {
            {"settings pane",
             [] {
                 return std::make_unique<PaneScaffold>(
                     new PaneHeader(std::nullopt, "Privacy & Data", "Subtitle"), new QWidget);
             },
             headerTitle},
            {"home", [] { return std::make_unique<HomePaneView>(nullptr); }, homeTitle},
            {"history", [] { return std::make_unique<HistoryPaneView>(nullptr); }, headerTitle},
            {"dictionary", [] { return std::make_unique<DictionaryPaneView>(nullptr); },
             headerTitle},
        };
    std::optional<int> edge;
    for (const auto& [name, make, titleOf] : panes) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> pane = make();
        pane->resize(900, 700);
        pane->show();
        // Processing events lets the layouts settle before the title's position is read.
        QCoreApplication::processEvents();
        QWidget* title = titleOf(*pane);
        ASSERT_NE(title, nullptr);
        // The title's top-left corner, mapped into the pane's coordinates.
        const int x = title->mapTo(pane.get(), QPoint(0, 0)).x();
        // The first pane fixes the edge that every later pane must match.
        if (!edge) {
            edge = x;
        }
        EXPECT_EQ(x, *edge);
    }
    // Besides matching each other, the titles must all start exactly 26 pixels from the pane's
    // left.
    EXPECT_EQ(edge, 26);
}
