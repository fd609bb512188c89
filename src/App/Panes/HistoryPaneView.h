#pragma once

#include <QPointer>
#include <QWidget>

#include "App/Panes/SaveFileChooser.h"

class QListView;
class QHBoxLayout;

namespace halvoro {

class SymbolButton;

class HistoryModel;
class HalvoroMenuPicker;
class KitText;
class SearchField;
class StyledButton;

// The History pane: the user's dictations, newest first, with filters, a search, the
// week's summary, an export and a copy of any row. Everything it shows is the model's;
// it reloads from the store when it is shown and at each filter change, and filters in
// memory at each keystroke of the search.
//
// The list paints its rows; only the current row carries a real copy button. Arrows move
// the current row, Ctrl+C copies it, a double click or F2 opens its text for selecting.
class HistoryPaneView final : public QWidget {
    Q_OBJECT

  public:
    explicit HistoryPaneView(HistoryModel* model, SaveFileChooser chooseFile = {},
                             QWidget* parent = nullptr);

    HistoryModel* model() const;
    QListView* list() const { return list_; }
    StyledButton* exportButton() const { return export_; }
    SearchField* searchField() const { return search_; }
    HalvoroMenuPicker* appPicker() const { return appPicker_; }
    HalvoroMenuPicker* languagePicker() const { return languagePicker_; }
    HalvoroMenuPicker* timePicker() const { return timePicker_; }
    SymbolButton* copyButton() const { return copy_; }
    QWidget* summaryLine() const { return summary_; }
    QWidget* emptyState() const { return empty_; }
    KitText* statusLine() const { return status_; }

    // Copies the current row's text, when it has one.
    void copyCurrent();

  signals:
    // An export's write has ended; `written` tells whether the file holds the rows.
    void exportFinished(bool written);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void reload();
    void exportHistory();
    void copyRow(const QModelIndex& index);
    void showRows();
    void showSummary();
    void showEmptyState();
    void showStatus();
    void showFilters();
    void placeCopyButton();

    QPointer<HistoryModel> model_;
    SaveFileChooser chooseFile_;
    StyledButton* export_;
    SearchField* search_;
    HalvoroMenuPicker* appPicker_ = nullptr;
    HalvoroMenuPicker* languagePicker_ = nullptr;
    HalvoroMenuPicker* timePicker_;
    QHBoxLayout* filterRow_;
    QWidget* summary_;
    QHBoxLayout* summaryRow_;
    QListView* list_;
    SymbolButton* copy_;
    QWidget* empty_;
    KitText* searchHint_;
    KitText* retentionHint_;
    KitText* status_;
};

}  // namespace halvoro
