#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "App/MainWindow/MainWindowModel.h"

namespace halvoro {

// The signed-in window's left column: the brand, one row per pane (with a "Settings"
// heading before the settings panes), Help & About and the account row at the bottom.
// Rows are checkable buttons named by their titles; the one of the model's selected pane
// is checked, and a click selects its pane. Up and Down move between rows, Space and
// Return select. Colours come from the theme's sidebar palette at every paint.
class SidebarView : public QWidget {
    Q_OBJECT

  public:
    // The column's width, unless a translated title needs more.
    static constexpr int columnWidth = 212;

    SidebarView(MainWindowModel* model, std::optional<QString> accountEmail,
                QWidget* parent = nullptr);

    // The row of `pane`, for tests and the accessibility walk.
    QAbstractButton* row(MainPane pane) const;
    QList<QAbstractButton*> rows() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addRow(QAbstractButton* row, MainPane pane);
    void showSelection();

    QPointer<MainWindowModel> model_;
    QList<std::pair<MainPane, QAbstractButton*>> rows_;
    bool showingSelection_ = false;
};

}  // namespace halvoro
