/*
 * Shows the user's dictionary and edits it through a SettingsModel. A searchable term list with
 * overlay edit and delete buttons sits above a suggestions box with add and dismiss buttons,
 * followed by an add-or-edit form and a status line. The view re-renders from the model's signals
 * through showTerms, showSuggestions and showStatus, while showForm follows the form's own texts
 * and editing state. Import and export go through injectable file choosers, and file reading and
 * writing run on a worker. Every asynchronous callback holds the pane through a QPointer. Without
 * a model, the pane shows empty and its actions do nothing.
 */
#include "App/Panes/DictionaryPaneView.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "App/Panes/AtomicTextFile.h"
#include "App/Panes/MiniButtonStyles.h"
#include "App/Panes/SuggestionRowDelegate.h"
#include "App/Panes/TermListModel.h"
#include "App/Panes/TermRowDelegate.h"
#include "Settings/SettingsModel.h"
#include "Settings/SuggestionListModel.h"
#include "Store/DictionaryExporter.h"
#include "Store/DictionarySearch.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/FieldFrame.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolButton.h"
#include "Support/HalvoroTheme/CardLabel.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/WorkerTask.h"

namespace halvoro {

namespace {

// The list scrolls with the whole pane rather than on its own, so its scroll bars stay off.
// Uniform row sizes let Qt skip measuring each row.
QListView* contentSizedList(QAbstractItemDelegate* delegate) {
    auto* list = new QListView;
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setItemDelegate(delegate);
    // Transparent without a style sheet, which would cut its scroll bars off the pane's
    // light palette.
    list->viewport()->setAutoFillBackground(false);
    return list;
}

// A list inside the pane's scroll area is as tall as its rows; Qt paints only those exposed.
void fitToRows(QListView* list, int rowHeight) {
    // A list with no model counts as having zero rows.
    const int rows = list->model() ? list->model()->rowCount() : 0;
    list->setFixedHeight(rows * rowHeight);
    // An empty list is hidden, so it leaves no gap in the card.
    list->setVisible(rows > 0);
}

// The button starts hidden. placeTermButtons or placeSuggestionButtons show it and move it over
// the current row.
SymbolButton* symbolButton(const QString& tip, QWidget* parent) {
    // The row paints the symbol; the button over it adds the click target, the name and
    // the focus ring.
    auto* button = new SymbolButton(QString(), 13.5, parent);
    button->setToolTip(tip);
    button->hide();
    return button;
}

// The bare editor has no frame of its own. The FieldFrame wrapped around it in the constructor
// draws the field. Its placeholder doubles as the accessible name.
QLineEdit* formField(const QString& placeholder) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    field->setFont(KitFonts::system(14));
    field->setFrame(false);
    FieldFrame::clearBackground(field);
    return field;
}

// The lavender box of the suggestions. Painted, not styled: a style sheet would hand its
// children (the rows' editors among them) the desktop's palette in place of the pane's.
class SuggestionsBox final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        constexpr qreal kRadius = 11;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ContinuousCorners::fill(painter, rect(), kRadius, HalvoroTheme::suggestBg());
        ContinuousCorners::strokeInside(painter, rect(), kRadius, HalvoroTheme::suggestBorder());
    }
};

// Whitespace-only text counts as empty, both for enabling the form's buttons and for submitting
// it.
bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

}  // namespace

// A null chooser falls back to the system dialogs, so callers only pass one to replace them.
DictionaryPaneView::DictionaryPaneView(SettingsModel* model, SaveFileChooser chooseSave,
                                       OpenFileChooser chooseOpen, QWidget* parent)
    : QWidget(parent),
      model_(model),
      chooseSave_(chooseSave ? std::move(chooseSave) : systemSaveFileChooser()),
      chooseOpen_(chooseOpen ? std::move(chooseOpen) : systemOpenFileChooser()) {
    setObjectName(QStringLiteral("dictionaryPane"));
    // Every text of the pane can be selected and copied; its rows open an editor for that.
    setProperty(KitText::selectableTextsMark, true);
    // The pane keeps its light look on a dark desktop, stock scroll bars and fields too.
    setPalette(KitPalette::light());
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(26, 22, 26, 24);
    stack->setSpacing(14);

    auto* fileButtons = new QWidget;
    auto* fileRow = new QHBoxLayout(fileButtons);
    fileRow->setContentsMargins(0, 0, 0, 0);
    fileRow->setSpacing(8);
    import_ = new StyledButton(tr("Import…"), ButtonStyles::ghost(false));
    import_->setAccessibleName(tr("Import…"));
    export_ = new StyledButton(tr("Export…"), ButtonStyles::ghost(false));
    export_->setAccessibleName(tr("Export…"));
    fileRow->addWidget(import_);
    fileRow->addWidget(export_);
    connect(import_, &QAbstractButton::clicked, this, &DictionaryPaneView::importFromFile);
    connect(export_, &QAbstractButton::clicked, this, &DictionaryPaneView::exportToFile);
    stack->addWidget(new PaneHeader(std::nullopt, tr("Dictionary"),
                                    tr("Names, jargon, and brands Halvoro snaps look-alikes to."),
                                    fileButtons));

    // textEdited fires only on user edits, not on programmatic setText. Each keystroke refilters
    // the list through showTerms.
    search_ = new SearchField(tr("Search terms…"));
    search_->setMaximumWidth(280);
    search_->setAccessibleName(tr("Search terms…"));
    search_->editor()->setAccessibleName(tr("Search terms…"));
    connect(search_, &SearchField::textEdited, this, &DictionaryPaneView::showTerms);
    stack->addWidget(search_);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("dictionaryContent"));
    auto* contentStack = new QVBoxLayout(content);
    contentStack->setContentsMargins(0, 0, 0, 8);
    contentStack->setSpacing(14);

    // The count of 0 is only a placeholder; showTerms replaces the subtitle with the real count.
    terms_ = new SectionCard(std::nullopt, tr("Your terms"),
                             tr("%n terms — snapped to these exact spellings.", nullptr, 0));
    termsEmpty_ =
        new KitText({}, KitFonts::system(13.5), &HalvoroTheme::inkFaint, KitText::Mode::wrapping);
    termsEmpty_->setContentsMargins(0, 8, 0, 8);
    terms_->addContent(termsEmpty_);
    auto* termDelegate = new TermRowDelegate(this);
    termList_ = contentSizedList(termDelegate);
    termList_->setObjectName(QStringLiteral("termList"));
    termList_->setAccessibleName(tr("Your terms"));
    // A double-click or the platform's edit key opens the delegate's inline editor. Return and
    // Delete are handled in eventFilter instead.
    termList_->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    termModel_ = new TermListModel(this);
    termList_->setModel(termModel_);
    // The filter handles this list's keys, and its moves and resizes, which reposition the overlay
    // buttons.
    termList_->installEventFilter(this);
    terms_->addContent(termList_);
    contentStack->addWidget(terms_);
    // Children of the card, not of the list: screen readers see a list's rows, not the
    // widgets inside it.
    edit_ = symbolButton(tr("Edit this term"), terms_);
    delete_ = symbolButton(tr("Delete this term"), terms_);
    // Both overlay buttons act on the list's current row, the row they were placed over.
    connect(edit_, &QAbstractButton::clicked, this,
            [this] { beginEditing(termList_->currentIndex().row()); });
    connect(delete_, &QAbstractButton::clicked, this,
            [this] { deleteTerm(termList_->currentIndex().row()); });
    connect(termDelegate, &TermRowDelegate::editRequested, this,
            [this](const QModelIndex& index) { beginEditing(index.row()); });
    connect(termDelegate, &TermRowDelegate::deleteRequested, this,
            [this](const QModelIndex& index) { deleteTerm(index.row()); });
    // Moving the current row moves the overlay buttons along with it.
    connect(termList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DictionaryPaneView::placeTermButtons);

    auto* box = new SuggestionsBox;
    box->setObjectName(QStringLiteral("suggestionsBox"));
    auto* boxStack = new QVBoxLayout(box);
    boxStack->setContentsMargins(13, 13, 13, 13);
    boxStack->setSpacing(8);
    boxStack->addWidget(new CardLabel(QStringLiteral("sparkles"), tr("Suggested from your edits")));
    suggestionNote_ =
        new KitText({}, KitFonts::system(13), &HalvoroTheme::inkMuted, KitText::Mode::wrapping);
    boxStack->addWidget(suggestionNote_);
    auto* suggestionDelegate = new SuggestionRowDelegate(this);
    suggestionList_ = contentSizedList(suggestionDelegate);
    suggestionList_->setObjectName(QStringLiteral("suggestionList"));
    suggestionList_->setAccessibleName(tr("Suggested from your edits"));
    suggestionList_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed);
    // This list is filtered only for moves and resizes; eventFilter handles keys for the term list
    // alone.
    suggestionList_->installEventFilter(this);
    boxStack->addWidget(suggestionList_);
    // These buttons are children of the box, the list's parent, so placeSuggestionButtons maps row
    // rectangles into the box's coordinates.
    accept_ = new StyledButton(tr("Add"), MiniButtonStyles::primary(), box);
    dismiss_ = new StyledButton(tr("Dismiss"), MiniButtonStyles::ghost(), box);
    accept_->hide();
    dismiss_->hide();
    connect(accept_, &QAbstractButton::clicked, this,
            [this] { acceptSuggestion(suggestionList_->currentIndex().row()); });
    connect(dismiss_, &QAbstractButton::clicked, this,
            [this] { dismissSuggestion(suggestionList_->currentIndex().row()); });
    connect(suggestionDelegate, &SuggestionRowDelegate::acceptRequested, this,
            [this](const QModelIndex& index) { acceptSuggestion(index.row()); });
    connect(suggestionDelegate, &SuggestionRowDelegate::dismissRequested, this,
            [this](const QModelIndex& index) { dismissSuggestion(index.row()); });
    contentStack->addWidget(box);
    contentStack->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // a stop with no ring; its controls take the focus
    // The content follows the viewport's width, so the cards always fill the pane and never need a
    // horizontal scroll.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // The canvas shows through; no style sheet, so the scroll bar keeps the light palette.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    stack->addWidget(scroll, 1);

    auto* form = new QHBoxLayout;
    form->setSpacing(8);
    phrase_ = formField(tr("Sounds like"));
    spelling_ = formField(tr("Spelling"));
    add_ = new StyledButton(tr("Add"), ButtonStyles::primary(false));
    add_->setAccessibleName(tr("Add"));
    save_ = new StyledButton(tr("Save"), ButtonStyles::primary(false));
    save_->setAccessibleName(tr("Save"));
    cancel_ = new StyledButton(tr("Cancel"), ButtonStyles::ghost(false));
    cancel_->setAccessibleName(tr("Cancel"));
    form->addWidget(new FieldFrame(phrase_, QMargins(11, 8, 11, 8)), 1);
    form->addWidget(new FieldFrame(spelling_, QMargins(11, 8, 11, 8)), 1);
    form->addWidget(add_);
    form->addWidget(save_);
    form->addWidget(cancel_);
    stack->addLayout(form);
    // Any change to either field re-enables the buttons as needed and may clear a stale refusal.
    connect(phrase_, &QLineEdit::textChanged, this, &DictionaryPaneView::showForm);
    connect(spelling_, &QLineEdit::textChanged, this, &DictionaryPaneView::showForm);
    connect(add_, &QAbstractButton::clicked, this, &DictionaryPaneView::submitForm);
    connect(save_, &QAbstractButton::clicked, this, &DictionaryPaneView::submitForm);
    connect(cancel_, &QAbstractButton::clicked, this, &DictionaryPaneView::resetForm);
    // Return submits as the form's button would; from the first field with the second still
    // empty, it moves on to the second.
    connect(phrase_, &QLineEdit::returnPressed, this, [this] {
        if (blank(spelling_->text()) && !blank(phrase_->text())) {
            spelling_->setFocus(Qt::TabFocusReason);
        } else {
            submitForm();
        }
    });
    // Return in the spelling field always submits; submitForm ignores it while either field is
    // blank.
    connect(spelling_, &QLineEdit::returnPressed, this, &DictionaryPaneView::submitForm);

    status_ =
        new KitText({}, KitFonts::system(13.5), &HalvoroTheme::dangerText, KitText::Mode::wrapping);
    status_->setObjectName(QStringLiteral("dictionaryStatus"));
    stack->addWidget(status_);

    if (model_) {
        suggestionList_->setModel(model_->suggestionList());
        // Connected only after setModel, because setModel gives the view a new selection model and
        // a connection made earlier would watch the old one.
        connect(suggestionList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &DictionaryPaneView::placeSuggestionButtons);
        connect(model_, &SettingsModel::dictionaryEntriesChanged, this,
                &DictionaryPaneView::showTerms);
        connect(model_, &SettingsModel::suggestionsChanged, this,
                &DictionaryPaneView::showSuggestions);
        connect(model_, &SettingsModel::transcriptRetentionChanged, this,
                &DictionaryPaneView::showSuggestions);
        connect(model_, &SettingsModel::statusMessageChanged, this,
                &DictionaryPaneView::showStatus);
    }
    // Renders the initial state once, whether or not a model is present; the model's signals take
    // over from here.
    showTerms();
    showSuggestions();
    showStatus();
    showForm();
}

void DictionaryPaneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pane fills its own canvas, since no style sheet or auto-fill paints the background.
    painter.fillRect(rect(), HalvoroTheme::canvas());
}

// Each time the pane is shown, it reloads the dictionary and then the suggestions, in that order.
// The second load starts only when the first reports back, and only if the pane still exists.
void DictionaryPaneView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!model_) {
        return;
    }
    QPointer<DictionaryPaneView> pane(this);
    model_->loadDictionary([pane] {
        if (pane && pane->model_) {
            pane->model_->loadSuggestions();
        }
    });
}

void DictionaryPaneView::showTerms() {
    static const std::vector<DictionaryEntry> none;
    // `all` is the whole dictionary, while termModel_ holds only the search matches. The subtitle
    // count and the empty state both use `all`.
    const std::vector<DictionaryEntry>& all = model_ ? model_->dictionaryEntries() : none;
    const QString query = search_->text();
    if (model_) {
        // Both arguments come from the same search object, so the model's rows are the current
        // query's matches.
        termModel_->show(model_->dictionarySearch(), model_->dictionarySearch()->matches(query));
    } else {
        termModel_->show({}, {});
    }
    terms_->subtitle()->setText(
        tr("%n terms — snapped to these exact spellings.", nullptr, static_cast<int>(all.size())));
    export_->setEnabled(!all.empty());
    // An empty dictionary and a search with no matches get different messages. When neither
    // applies, the old text stays but is hidden.
    if (all.empty()) {
        termsEmpty_->setText(tr("No terms yet. Add names, jargon, or brand names below."));
    } else if (termModel_->rowCount() == 0) {
        termsEmpty_->setText(tr("No terms match “%1”.").arg(query));
    }
    termsEmpty_->setVisible(all.empty() || termModel_->rowCount() == 0);
    fitToRows(termList_, TermRowDelegate::kRowHeight);
    if (termModel_->rowCount() > 0) {
        // NoUpdate makes the first match current without selecting it, so the overlay buttons show
        // on it. Each refresh moves the current row back to the top.
        termList_->selectionModel()->setCurrentIndex(termModel_->index(0),
                                                     QItemSelectionModel::NoUpdate);
    }
    placeTermButtons();
}

void DictionaryPaneView::showSuggestions() {
    // With transcript retention off, the note explains where suggestions come from. With it on but
    // nothing suggested, the note says so. The note is hidden only when retention is on and
    // suggestions exist.
    const bool retention = model_ && model_->transcriptRetention();
    const bool none = !model_ || model_->suggestions().empty();
    if (!retention) {
        suggestionNote_->setText(QStringLiteral(
            "Suggestions come from corrections you make right after dictating, captured only "
            "while “Keep transcript history” (Privacy & Data) is on."));
    } else if (none) {
        suggestionNote_->setText(
            tr("No suggestions yet. Words you correct repeatedly after "
               "dictating will show up here."));
    }
    suggestionNote_->setVisible(!retention || none);
    fitToRows(suggestionList_, SuggestionRowDelegate::kRowHeight);
    // Unlike the term list, an existing current row is kept, so a refresh does not move the
    // buttons off the row the user was on.
    if (!none && !suggestionList_->currentIndex().isValid()) {
        suggestionList_->selectionModel()->setCurrentIndex(model_->suggestionList()->index(0),
                                                           QItemSelectionModel::NoUpdate);
    }
    placeSuggestionButtons();
}

void DictionaryPaneView::showStatus() {
    const std::optional<QString> message =
        model_ ? model_->statusMessage() : std::optional<QString>();
    // A message, even an empty one, keeps the line visible; only nullopt hides it.
    status_->setText(message.value_or(QString()));
    status_->setVisible(message.has_value());
}

void DictionaryPaneView::showForm() {
    // Edit mode swaps Add for Save and Cancel. Both buttons need two non-blank fields to be
    // enabled.
    const bool editing = editingID_.has_value();
    add_->setVisible(!editing);
    save_->setVisible(editing);
    cancel_->setVisible(editing);
    const bool complete = !blank(phrase_->text()) && !blank(spelling_->text());
    add_->setEnabled(complete);
    save_->setEnabled(complete);
    // A refusal speaks of the phrase it refused: once that is gone from the form, it would
    // only mislead.
    if (refusal_ && phrase_->text() != refusal_->phrase) {
        // std::exchange clears refusal_ first. The status line is cleared only if it still shows
        // this refusal, so a newer message from elsewhere stays.
        const Refusal refusal = *std::exchange(refusal_, std::nullopt);
        if (model_ && model_->statusMessage() == refusal.message) {
            model_->setStatusMessage(std::nullopt);
        }
    }
}

void DictionaryPaneView::placeTermButtons() {
    const QModelIndex current = termList_->currentIndex();
    // The buttons show only when a row is current and the list itself is visible. An empty, hidden
    // list keeps them hidden.
    const bool shown = current.isValid() && termList_->isVisibleTo(this);
    edit_->setVisible(shown);
    delete_->setVisible(shown);
    if (!current.isValid()) {
        return;
    }
    const QRect row = termList_->visualRect(current);
    const QString canonical = current.data(TermListModel::canonicalRole).toString();
    auto place = [this](QWidget* button, const QRect& rect) {
        // The row's rectangle is in viewport coordinates. The buttons are children of the card, so
        // the rectangle is mapped into the card's coordinates, and raise keeps them above the
        // list.
        button->setGeometry(
            QRect(termList_->viewport()->mapTo(terms_, rect.topLeft()), rect.size()));
        button->raise();
    };
    place(edit_, TermRowDelegate::editRect(row));
    place(delete_, TermRowDelegate::deleteRect(row));
    // Each button's accessible name includes the row's canonical spelling, for example "Edit "
    // followed by that spelling.
    edit_->setAccessibleName(tr("Edit %1").arg(canonical));
    delete_->setAccessibleName(tr("Delete %1").arg(canonical));
}

void DictionaryPaneView::placeSuggestionButtons() {
    const QModelIndex current = suggestionList_->currentIndex();
    const bool shown = current.isValid() && suggestionList_->isVisibleTo(this);
    accept_->setVisible(shown);
    dismiss_->setVisible(shown);
    if (!current.isValid()) {
        return;
    }
    const QRect row = suggestionList_->visualRect(current);
    const QString corrected = current.data(SuggestionListModel::correctedRole).toString();
    // The list's parent is the suggestions box, the same widget that owns accept_ and dismiss_.
    QWidget* box = suggestionList_->parentWidget();
    auto place = [this, box](QWidget* button, const QRect& rect) {
        button->setGeometry(
            QRect(suggestionList_->viewport()->mapTo(box, rect.topLeft()), rect.size()));
        button->raise();
    };
    place(accept_, SuggestionRowDelegate::addRect(row));
    place(dismiss_, SuggestionRowDelegate::dismissRect(row));
    accept_->setAccessibleName(tr("Add %1 to dictionary").arg(corrected));
    dismiss_->setAccessibleName(tr("Dismiss suggestion %1").arg(corrected));
}

bool DictionaryPaneView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == termList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = termList_->currentIndex().row();
        // A negative row means no current row, so the key passes on to the list unchanged. Return
        // or Enter begins editing, Delete removes the term, and both are consumed.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row >= 0) {
            beginEditing(row);
            return true;
        }
        if (key == Qt::Key_Delete && row >= 0) {
            deleteTerm(row);
            return true;
        }
    }
    // Moves and resizes fall through to the base class, so the list still handles them after the
    // buttons are repositioned.
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    if (watched == termList_ && moved) {
        placeTermButtons();
    }
    if (watched == suggestionList_ && moved) {
        placeSuggestionButtons();
    }
    return QWidget::eventFilter(watched, event);
}

void DictionaryPaneView::beginEditing(int termRow) {
    // Out-of-range rows, including -1 for no current row, are ignored.
    if (termRow < 0 || termRow >= termModel_->rowCount()) {
        return;
    }
    const DictionaryEntry& entry = termModel_->entry(termRow);
    // editingID_ is set before the texts, so the showForm calls triggered by setText already see
    // edit mode.
    editingID_ = entry.id;
    phrase_->setText(entry.phrase);
    spelling_->setText(entry.canonical);
    showForm();
    phrase_->setFocus();
}

void DictionaryPaneView::deleteTerm(int termRow) {
    if (model_ && termRow >= 0 && termRow < termModel_->rowCount()) {
        // The row indexes the filtered matches, not the whole dictionary, so the term's id is
        // looked up through termModel_.
        model_->deleteTerm(termModel_->entry(termRow).id);
    }
}

void DictionaryPaneView::submitForm() {
    if (!model_ || blank(phrase_->text()) || blank(spelling_->text())) {
        return;
    }
    QPointer<DictionaryPaneView> pane(this);
    // The focused widget and the submitted phrase are captured now, because the model may answer
    // later, after the user has typed or moved on.
    QPointer<QWidget> focus = QApplication::focusWidget();
    auto done = [pane, focus, phrase = phrase_->text()](bool saved) {
        if (!pane) {
            return;
        }
        // The focus comes back to the form unless the user took it elsewhere meanwhile:
        // emptied, the form disables its button, and Qt would pass the focus on.
        const bool keepsFocus = QApplication::focusWidget() == focus;
        if (saved) {
            pane->resetForm();
            if (keepsFocus) {
                pane->phrase_->setFocus(Qt::OtherFocusReason);
            }
        } else if (pane->model_ && pane->model_->statusMessage()) {
            // The refusal records the phrase that was submitted. showForm drops the refusal, and
            // its status message, once the phrase field no longer matches it. A failure that sets
            // no status message records nothing.
            pane->refusal_ = Refusal{phrase, *pane->model_->statusMessage()};
            pane->showForm();  // the texts may have changed while the model answered
            if (keepsFocus) {
                // Only a missing spelling is about the second field; a duplicate, a
                // missing phrase or a failed save are about the phrase.
                const bool aboutSpelling =
                    !blank(pane->phrase_->text()) && blank(pane->spelling_->text());
                (aboutSpelling ? pane->spelling_ : pane->phrase_)->setFocus(Qt::OtherFocusReason);
            }
        }
    };
    // An id being edited makes this an update of that term; otherwise the form adds a new one.
    if (editingID_) {
        model_->updateTerm(*editingID_, phrase_->text(), spelling_->text(), done);
    } else {
        model_->addTerm(phrase_->text(), spelling_->text(), done);
    }
}

void DictionaryPaneView::resetForm() {
    // Clearing the id first makes the showForm calls triggered by clear() see add mode.
    editingID_.reset();
    phrase_->clear();
    spelling_->clear();
    showForm();
}

void DictionaryPaneView::acceptSuggestion(int row) {
    // Rows outside the model's current suggestions, including -1, are ignored.
    if (model_ && row >= 0 && row < static_cast<int>(model_->suggestions().size())) {
        model_->acceptSuggestion(model_->suggestions()[static_cast<std::size_t>(row)]);
    }
}

void DictionaryPaneView::dismissSuggestion(int row) {
    // The same range check guards dismissal.
    if (model_ && row >= 0 && row < static_cast<int>(model_->suggestions().size())) {
        model_->dismissSuggestion(model_->suggestions()[static_cast<std::size_t>(row)]);
    }
}

void DictionaryPaneView::importFromFile() {
    if (!model_) {
        return;
    }
    // The chooser calls back with the chosen path. The pane is checked again there, since it may
    // be gone by then.
    chooseOpen_(this, {tr("Text files (*.txt *.text)"), tr("All files (*)")},
                [pane = QPointer<DictionaryPaneView>(this)](const QString& path) {
                    if (!pane) {
                        return;
                    }
                    using Terms = std::vector<SettingsModel::ImportTerm>;
                    // Read and parse off the main thread: the file may be a pipe or a huge one.
                    runOnWorker<Result<Terms>>(
                        pane,
                        [path]() -> Result<Terms> {
                            const Result<QString> text = DictionaryExporter::readFile(path);
                            if (!text) {
                                return std::unexpected(text.error());
                            }
                            // Reading and parsing happen together on the worker, so a read error
                            // and a parse error both arrive as a failed result.
                            return SettingsModel::parseImport(*text);
                        },
                        [pane](Result<Terms> terms) {
                            if (!pane->model_) {
                                return;
                            }
                            if (!terms) {
                                // Either failure shows one generic message, and listeners still
                                // learn that the operation ended.
                                pane->model_->setStatusMessage(tr("Couldn't read that file."));
                                emit pane->fileOperationFinished();
                                return;
                            }
                            pane->model_->importDictionaryTerms(
                                std::move(*terms), [pane](std::pair<int, int>) {
                                    if (pane) {
                                        emit pane->fileOperationFinished();
                                    }
                                });
                        });
                });
}

void DictionaryPaneView::exportToFile() {
    if (!model_ || model_->dictionaryEntries().empty()) {
        return;
    }
    // The suggested file name, the filter and "txt" as the default suffix.
    SaveFileRequest request{QStringLiteral("halvoro-dictionary.txt"),
                            {tr("Plain text (*.txt)")},
                            QStringLiteral("txt")};
    chooseSave_(this, request, [pane = QPointer<DictionaryPaneView>(this)](const QString& path) {
        if (!pane || !pane->model_) {
            return;
        }
        // The text and the count are taken at the same moment, on the main thread, so the message
        // reports the number of terms actually written. Only the file write runs on the worker.
        const QString text = pane->model_->exportDictionary();
        const auto count = static_cast<qint64>(pane->model_->dictionaryEntries().size());
        runOnWorker<bool>(
            pane, [path, text] { return AtomicTextFile::write(path, text); },
            [pane, count](bool written) {
                if (pane->model_) {
                    pane->model_->setStatusMessage(written ? QStringLiteral("Exported ") +
                                                                 QString::number(count) +
                                                                 QStringLiteral(" terms.")
                                                           : tr("Couldn't write the export file."));
                }
                // The signal is emitted whether or not the write succeeded.
                emit pane->fileOperationFinished();
            });
    });
}

}  // namespace halvoro
