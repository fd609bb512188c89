#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "App/Panes/OpenFileChooser.h"
#include "App/Panes/SaveFileChooser.h"
#include "Settings/SettingsModel.h"

class QLineEdit;
class QListView;

namespace halvoro {

class SymbolButton;

class KitText;
class SearchField;
class SectionCard;
class StyledButton;
class TermListModel;

// The Dictionary pane: the user's terms with a search, the add and edit form, the
// suggestions taken from corrections, and import and export of the dictionary as text.
// It keeps the form's texts, the term being edited and the search; everything else is the
// settings model's. Terms load, then suggestions, each time the pane is shown.
//
// Both lists paint their rows; only the current row carries real buttons. In the terms
// list Return edits the current term and Delete deletes it; in the form Return adds or
// saves once both texts are there.
class DictionaryPaneView final : public QWidget {
    Q_OBJECT

  public:
    explicit DictionaryPaneView(SettingsModel* model, SaveFileChooser chooseSave = {},
                                OpenFileChooser chooseOpen = {}, QWidget* parent = nullptr);

    SettingsModel* model() const { return model_; }
    SearchField* searchField() const { return search_; }
    StyledButton* importButton() const { return import_; }
    StyledButton* exportButton() const { return export_; }
    SectionCard* termsCard() const { return terms_; }
    KitText* termsEmptyText() const { return termsEmpty_; }
    QListView* termList() const { return termList_; }
    SymbolButton* editButton() const { return edit_; }
    SymbolButton* deleteButton() const { return delete_; }
    KitText* suggestionNote() const { return suggestionNote_; }
    QListView* suggestionList() const { return suggestionList_; }
    StyledButton* acceptButton() const { return accept_; }
    StyledButton* dismissButton() const { return dismiss_; }
    QLineEdit* phraseField() const { return phrase_; }
    QLineEdit* spellingField() const { return spelling_; }
    // "Add" while adding, "Save" while editing.
    StyledButton* submitButton() const { return editingID_ ? save_ : add_; }
    StyledButton* cancelButton() const { return cancel_; }
    KitText* statusLine() const { return status_; }
    const std::optional<QString>& editingID() const { return editingID_; }

    void beginEditing(int termRow);
    void deleteTerm(int termRow);

  signals:
    // A file operation has ended (its status text, if any, is set).
    void fileOperationFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showTerms();
    void showSuggestions();
    void showStatus();
    void showForm();
    void submitForm();
    void resetForm();
    void importFromFile();
    void exportToFile();
    void acceptSuggestion(int row);
    void dismissSuggestion(int row);
    void placeTermButtons();
    void placeSuggestionButtons();

    QPointer<SettingsModel> model_;
    SaveFileChooser chooseSave_;
    OpenFileChooser chooseOpen_;
    std::optional<QString> editingID_;
    // The phrase the model last refused, and the reason it gave.
    struct Refusal {
        QString phrase;
        QString message;
    };
    std::optional<Refusal> refusal_;

    StyledButton* import_;
    StyledButton* export_;
    SearchField* search_;
    SectionCard* terms_;
    KitText* termsEmpty_;
    TermListModel* termModel_;
    QListView* termList_;
    SymbolButton* edit_;
    SymbolButton* delete_;
    KitText* suggestionNote_;
    QListView* suggestionList_;
    StyledButton* accept_;
    StyledButton* dismiss_;
    QLineEdit* phrase_;
    QLineEdit* spelling_;
    StyledButton* add_;
    StyledButton* save_;
    StyledButton* cancel_;
    KitText* status_;
};

}  // namespace halvoro
