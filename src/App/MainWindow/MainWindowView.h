#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "App/MainPane.h"
#include "Support/PreferenceEnums.h"

#include "App/MainWindow/MainWindowModel.h"
#include "Settings/ShortcutsModel.h"

namespace halvoro {

class AuthCoordinator;
class SidebarView;
class UserDefaults;

// The signed-in window: the sidebar beside the selected pane. The pane is built when another
// one is selected and again when the theme changes, with the model the window model gives at that
// moment. A change of the "appTheme" preference replaces the sidebar and the pane with new
// ones in the new palette; the old ones go at the next turn of the event loop, since the
// change may come from a click inside the old pane. In a window on screen another pane is
// built hidden in one turn and takes the old one's place in a later one, so that neither
// turn is long; `detail()` is the new pane from the start.
class MainWindowView : public QWidget {
    Q_OBJECT

  public:
    // `coordinator` may be null (no account pane then); `shortcuts` is the window's.
    MainWindowView(MainWindowModel* model, AuthCoordinator* coordinator, ShortcutsModel* shortcuts,
                   std::function<void()> onSignOut, UserDefaults& defaults,
                   QWidget* parent = nullptr);

    SidebarView* sidebar() const { return sidebar_; }
    QWidget* detail() const { return detail_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuild();
    void showPane();
    void switchPane();
    QWidget* makePane();
    void placeDetail();
    QWidget* buildPane(MainPane pane);
    void followTheme();

    QPointer<MainWindowModel> model_;
    QPointer<AuthCoordinator> coordinator_;
    QPointer<ShortcutsModel> shortcuts_;
    std::function<void()> onSignOut_;
    UserDefaults& defaults_;
    AppPreferences::AppTheme appTheme_;
    SidebarView* sidebar_ = nullptr;
    QWidget* detail_ = nullptr;
    // The pane in the layout: `detail_` itself except while a new one waits for its turn.
    QWidget* placed_ = nullptr;
    MainPane shownPane_ = MainPane::home;
};

}  // namespace halvoro
