/*
 * Builds and drives the History pane: a header with Export, a filter row of a search and three
 * menus, a summary line, the dictation list with a floating copy button, an empty state and a
 * status line. The widgets hold no data of their own; each show slot rereads the HistoryModel when
 * the model signals a change, and the constructor calls them once to fill the pane. The menus set
 * a filter on the model and then reload, while the search sets the text and applies it without a
 * reload. The copy button is placed again whenever the current row, the rows, the scroll position
 * or the list's geometry change. Export asks for a path, takes the model's TSV text then, and
 * writes it on a worker, reporting a failure through the model's status.
 */
#include "App/Panes/HistoryPaneView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "App/Panes/AtomicTextFile.h"
#include "App/Panes/HistoryRowDelegate.h"
#include "Settings/HistoryListModel.h"
#include "Settings/HistoryModel.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolButton.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HistoryFormat.h"
#include "Support/WorkerTask.h"

namespace halvoro {

namespace {

// An absent value becomes an invalid QVariant, the value the "All apps" and "All languages"
// entries carry.
QVariant optionalValue(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

// Inverse of optionalValue: the invalid value of an "All" entry becomes no filter.
std::optional<QString> optionalString(const QVariant& value) {
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// One option per time filter, carrying the enum as an int; the activated handler casts it back,
// and showFilters selects by the same int.
KitOptions timeOptions() {
    KitOptions options;
    for (const HistoryTimeFilter filter : kAllHistoryTimeFilters) {
        options.append({QVariant::fromValue(static_cast<int>(filter)), title(filter)});
    }
    return options;
}

// Gives each row a name for screen readers: its text (or the note that it was not kept),
// when and where it was dictated.
class AccessibleRows final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the accessible-text role is composed here. An invalid snippet is what marks a row whose
    // text was not kept, the same test copyRow and placeCopyButton use.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::AccessibleTextRole) {
            return QIdentityProxyModel::data(index, role);
        }
        const QVariant snippet = index.data(HistoryListModel::snippetRole);
        return QStringList{
            snippet.isValid() ? snippet.toString() : HistoryPaneView::tr("Text not stored"),
            index.data(HistoryListModel::timeLabelRole).toString(),
            index.data(HistoryListModel::appLabelRole).toString()}
            .join(QStringLiteral(", "));
    }
};

}  // namespace

// Without a chooser, the system dialog is used. The model may be null; every use below is guarded,
// and without a model the pane shows its empty state.
HistoryPaneView::HistoryPaneView(HistoryModel* model, SaveFileChooser chooseFile, QWidget* parent)
    : QWidget(parent),
      model_(model),
      chooseFile_(chooseFile ? std::move(chooseFile) : systemSaveFileChooser()) {
    setObjectName(QStringLiteral("historyPane"));
    // Every text of the pane can be selected and copied; its rows open an editor for that.
    setProperty(KitText::selectableTextsMark, true);
    // The pane keeps its light look on a dark desktop, stock scroll bars and fields too.
    setPalette(KitPalette::light());
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(26, 22, 26, 24);
    stack->setSpacing(14);

    // showRows enables this only while the model has rows, matching the early return in
    // exportHistory.
    export_ = new StyledButton(tr("Export…"), ButtonStyles::ghost(false));
    export_->setAccessibleName(tr("Export…"));
    connect(export_, &QAbstractButton::clicked, this, &HistoryPaneView::exportHistory);
    stack->addWidget(new PaneHeader(std::nullopt, tr("History"), std::nullopt, export_));

    // The row clips at the pane's edge rather than widening the window.
    auto* filters = new QWidget;
    filters->setMinimumWidth(0);
    filters->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Kept because showFilters later inserts the app and language menus by index, between the
    // search and the time menu.
    filterRow_ = new QHBoxLayout(filters);
    filterRow_->setContentsMargins(0, 0, 0, 0);
    filterRow_->setSpacing(8);
    search_ = new SearchField(tr("Search your dictations…"));
    search_->setMaximumWidth(280);
    search_->setAccessibleName(tr("Search your dictations…"));
    search_->editor()->setAccessibleName(tr("Search your dictations…"));
    connect(search_, &SearchField::textEdited, this, [this](const QString& text) {
        if (model_) {
            model_->setSearchText(text);
            model_->applySearch();
        }
    });
    filterRow_->addWidget(search_, 1);
    timePicker_ = new HalvoroMenuPicker(timeOptions());
    timePicker_->setAccessibleName(tr("Time filter"));
    // The int stored by timeOptions is cast back to the enum; the reload follows because the time
    // range changes which rows are read.
    connect(timePicker_, &HalvoroMenuPicker::activated, this, [this](const QVariant& value) {
        if (model_) {
            model_->setTimeFilter(static_cast<HistoryTimeFilter>(value.toInt()));
            reload();
        }
    });
    filterRow_->addWidget(timePicker_);
    // The stretch takes the row's last slot, which is why the app and language menus are inserted
    // by index rather than appended.
    filterRow_->addStretch(0);
    stack->addWidget(filters);

    // Only the layout is kept; showSummary builds the row's widgets anew each time.
    summary_ = new QWidget;
    summaryRow_ = new QHBoxLayout(summary_);
    summaryRow_->setContentsMargins(0, 0, 0, 0);
    summaryRow_->setSpacing(6);
    stack->addWidget(summary_);

    // Parented to the pane; it paints the rows and emits copyRequested with a row's index, which
    // goes to copyRow.
    auto* delegate = new HistoryRowDelegate(this);
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("historyList"));
    list_->setAccessibleName(tr("Dictations"));
    list_->setFrameShape(QFrame::NoFrame);
    // Every row is given the first row's size.
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    list_->setItemDelegate(delegate);
    // Transparent without a style sheet, which would cut its scroll bar off the pane's
    // light palette.
    list_->viewport()->setAutoFillBackground(false);
    // The filter takes Ctrl+C and watches the list's resizes and moves; see eventFilter.
    list_->installEventFilter(this);
    connect(delegate, &HistoryRowDelegate::copyRequested, this, &HistoryPaneView::copyRow);
    // The proxy wraps the model's row list so screen readers get a composed name for each row.
    if (model_) {
        auto* rows = new AccessibleRows(list_);
        rows->setSourceModel(model_->rowList());
        list_->setModel(rows);
        connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &HistoryPaneView::placeCopyButton);
        // A reset can change which row, if any, is current, so the button is placed again.
        connect(model_->rowList(), &QAbstractItemModel::modelReset, this,
                &HistoryPaneView::placeCopyButton);
    }
    // Scrolling moves the row under the button, so each scroll step places the button again.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &HistoryPaneView::placeCopyButton);
    stack->addWidget(list_, 1);

    // A child of the pane, not of the list: screen readers see a list's rows, not the
    // widgets inside it.
    // The row paints the symbol; the button over it adds the click target, the name and
    // the focus ring.
    copy_ = new SymbolButton(QString(), 13.5, this);
    copy_->setObjectName(QStringLiteral("copyDictation"));
    copy_->setToolTip(tr("Copy"));
    copy_->setAccessibleName(tr("Copy this dictation"));
    // Hidden until placeCopyButton finds a visible current row with stored text.
    copy_->hide();
    connect(copy_, &QAbstractButton::clicked, this, &HistoryPaneView::copyCurrent);

    // The empty state shares the list's stretch slot; showRows shows exactly one of the two.
    empty_ = new QWidget;
    auto* emptyStack = new QVBoxLayout(empty_);
    emptyStack->setContentsMargins(0, 12, 0, 0);
    emptyStack->setSpacing(6);
    emptyStack->addWidget(new KitText(tr("No dictations match."), KitFonts::system(14),
                                      &HalvoroTheme::inkMuted, KitText::Mode::wrapping));
    // showEmptyState shows this hint only while text is kept and a search is typed, and
    // retentionHint_ whenever text is not kept.
    searchHint_ =
        new KitText(tr("Search matches your stored transcript text only."), KitFonts::system(13),
                    &HalvoroTheme::inkFaint, KitText::Mode::wrapping);
    retentionHint_ = new KitText(
        QStringLiteral("Transcript text isn't being stored. Turn on “Keep transcript history” in "
                       "Privacy & Data to see and search your dictation text here."),
        KitFonts::system(13), &HalvoroTheme::inkFaint, KitText::Mode::wrapping);
    emptyStack->addWidget(searchHint_);
    emptyStack->addWidget(retentionHint_);
    emptyStack->addStretch(1);
    stack->addWidget(empty_, 1);

    // Shows the model's status message, such as a failed export, and is hidden while there is
    // none.
    status_ =
        new KitText({}, KitFonts::system(13.5), &HalvoroTheme::dangerText, KitText::Mode::wrapping);
    status_->setObjectName(QStringLiteral("historyStatus"));
    stack->addWidget(status_);

    // The retention switch changes both the summary's last entry and which empty-state hint shows,
    // so it refreshes both.
    if (model_) {
        connect(model_, &HistoryModel::rowsChanged, this, &HistoryPaneView::showRows);
        connect(model_, &HistoryModel::searchTextChanged, this, &HistoryPaneView::showEmptyState);
        connect(model_, &HistoryModel::retentionOnChanged, this, [this] {
            showSummary();
            showEmptyState();
        });
        connect(model_, &HistoryModel::summaryChanged, this, &HistoryPaneView::showSummary);
        connect(model_, &HistoryModel::statusMessageChanged, this, &HistoryPaneView::showStatus);
        connect(model_, &HistoryModel::availableAppsChanged, this, &HistoryPaneView::showFilters);
        connect(model_, &HistoryModel::availableLanguagesChanged, this,
                &HistoryPaneView::showFilters);
        connect(model_, &HistoryModel::appFilterChanged, this, &HistoryPaneView::showFilters);
        connect(model_, &HistoryModel::languageFilterChanged, this, &HistoryPaneView::showFilters);
        connect(model_, &HistoryModel::timeFilterChanged, this, &HistoryPaneView::showFilters);
        // The field starts at the model's search rather than empty.
        search_->setText(model_->searchText());
    }
    // The first pass fills every part without waiting for a signal; showFilters also creates the
    // app and language menus, which do not exist until then.
    showFilters();
    showSummary();
    showRows();
    showStatus();
}

void HistoryPaneView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The rows come back through the model's signals, which refresh the widgets.
    reload();
}

void HistoryPaneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The list's viewport does not fill its background, so this canvas shows through behind the
    // rows.
    painter.fillRect(rect(), HalvoroTheme::canvas());
}

HistoryModel* HistoryPaneView::model() const {
    return model_;
}

void HistoryPaneView::reload() {
    // The QPointer reads as null when no model was given or the model has since been destroyed.
    if (model_) {
        model_->reload();
    }
}

void HistoryPaneView::showFilters() {
    // The pickers' options follow the model's lists, so they are built anew.
    KitOptions apps{{QVariant(), tr("All apps")}};
    KitOptions languages{{QVariant(), tr("All languages")}};
    if (model_) {
        for (const QString& app : model_->availableApps()) {
            apps.append({app, HistoryFormat::appName(app)});
        }
        for (const QString& code : model_->availableLanguages()) {
            languages.append({code, HistoryFormat::languageName(code)});
        }
    }
    // Recorded before any replacement: hiding a menu that had focus sends focus elsewhere, and the
    // check below returns it to the search field.
    const bool hadFocus =
        (appPicker_ && appPicker_->hasFocus()) || (languagePicker_ && languagePicker_->hasFocus());
    // A menu is rebuilt only when its options differ from the model's lists; otherwise the
    // existing menu is left as it is.
    if (!appPicker_ || appPicker_->options() != apps) {
        auto* picker = new HalvoroMenuPicker(apps);
        picker->setAccessibleName(tr("App filter"));
        connect(picker, &HalvoroMenuPicker::activated, this, [this](const QVariant& value) {
            if (model_) {
                model_->setAppFilter(optionalString(value));
                reload();
            }
        });
        if (appPicker_) {
            // replaceWidget returns the old layout item, deleted here; the old menu is hidden now
            // and deleted through the event loop rather than at once.
            delete filterRow_->replaceWidget(appPicker_, picker);
            appPicker_->hide();
            appPicker_->deleteLater();
        } else {
            // First build: index 1 is just after the search field and ahead of the time menu,
            // pushing the time menu to 2.
            filterRow_->insertWidget(1, picker);
        }
        appPicker_ = picker;
    }
    if (!languagePicker_ || languagePicker_->options() != languages) {
        auto* picker = new HalvoroMenuPicker(languages);
        picker->setAccessibleName(tr("Language filter"));
        connect(picker, &HalvoroMenuPicker::activated, this, [this](const QVariant& value) {
            if (model_) {
                model_->setLanguageFilter(optionalString(value));
                reload();
            }
        });
        if (languagePicker_) {
            delete filterRow_->replaceWidget(languagePicker_, picker);
            languagePicker_->hide();
            languagePicker_->deleteLater();
        } else {
            // Index 2 lands after the app menu, so the row reads search, app, language, time,
            // stretch.
            filterRow_->insertWidget(2, picker);
        }
        languagePicker_ = picker;
    }
    // Tab reads the row as it shows: the app and language menus are built after the time
    // menu, and again whenever their lists change, which puts them last in the chain. A new
    // menu is shown now rather than at the layout's queued showing, and the one it replaces
    // is hidden now rather than at its deletion, so a Tab in between lands as the row reads.
    appPicker_->show();
    languagePicker_->show();
    QWidget::setTabOrder(search_->editor(), appPicker_);
    QWidget::setTabOrder(appPicker_, languagePicker_);
    QWidget::setTabOrder(languagePicker_, timePicker_);
    if (hadFocus && !appPicker_->hasFocus() && !languagePicker_->hasFocus()) {
        search_->setFocus();
    }
    // Selections are set after any rebuild, so a new menu also shows the model's current choice.
    if (model_) {
        appPicker_->setSelection(optionalValue(model_->appFilter()));
        languagePicker_->setSelection(optionalValue(model_->languageFilter()));
        timePicker_->setSelection(static_cast<int>(model_->timeFilter()));
    }
}

void HistoryPaneView::showSummary() {
    // Empties the row, stretch included; a stretch item has no widget, and deleting its null
    // pointer does nothing.
    while (QLayoutItem* item = summaryRow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::optional<HistorySummary> summary =
        model_ ? model_->summary() : std::optional<HistorySummary>();
    summary_->setVisible(summary.has_value());
    if (!summary) {
        return;
    }
    const QFont font = KitFonts::system(13.5);
    // Each entry is its own KitText; the dictation count uses inkMuted, the other entries
    // inkFaint.
    auto add = [&](const QString& text, QColor (*color)()) {
        summaryRow_->addWidget(new KitText(text, font, color));
    };
    const QString dot = QStringLiteral("·");
    add(tr("This week"), &HalvoroTheme::inkFaint);
    add(dot, &HalvoroTheme::inkFaint);
    add(tr("%n dictations", nullptr, static_cast<int>(summary->dictations)),
        &HalvoroTheme::inkMuted);
    add(dot, &HalvoroTheme::inkFaint);
    add(tr("%1% landed").arg(summary->landedPercent), &HalvoroTheme::inkFaint);
    // Words appear only when the summary has a count, so the line holds four or five text entries
    // between the dots.
    if (summary->words) {
        add(dot, &HalvoroTheme::inkFaint);
        add(tr("%n words", nullptr, static_cast<int>(*summary->words)), &HalvoroTheme::inkFaint);
    }
    add(dot, &HalvoroTheme::inkFaint);
    // model_ is not null here, since a missing model gives no summary and returns above.
    add(model_->retentionOn() ? tr("transcript history on") : tr("transcript history off"),
        &HalvoroTheme::inkFaint);
    summaryRow_->addStretch(1);
}

void HistoryPaneView::showRows() {
    // A missing model counts as empty.
    const bool empty = !model_ || model_->rows().empty();
    export_->setEnabled(!empty);
    list_->setVisible(!empty);
    empty_->setVisible(empty);
    showEmptyState();
    // Makes the first row current, without selecting it, when none is, so arrows and Ctrl+C work
    // at once and the copy button has a row.
    if (!empty && !list_->currentIndex().isValid()) {
        list_->selectionModel()->setCurrentIndex(list_->model()->index(0, 0),
                                                 QItemSelectionModel::NoUpdate);
    }
    placeCopyButton();
}

void HistoryPaneView::showEmptyState() {
    // retention is false without a model, so the model_ call on the next line runs only when a
    // model exists.
    const bool retention = model_ && model_->retentionOn();
    // Tested as typed: a search of spaces, which the model ignores, still gets the hint.
    searchHint_->setVisible(retention && !model_->searchText().isEmpty());
    retentionHint_->setVisible(!retention);
    // The field is set only when it differs from the model's search, so text the user is typing is
    // not set again.
    if (model_ && search_->text() != model_->searchText()) {
        search_->setText(model_->searchText());
    }
}

void HistoryPaneView::showStatus() {
    const std::optional<QString> message =
        model_ ? model_->statusMessage() : std::optional<QString>();
    status_->setText(message.value_or(QString()));
    // An absent message hides the line; a present but empty message still shows it.
    status_->setVisible(message.has_value());
}

void HistoryPaneView::placeCopyButton() {
    const QModelIndex current = list_->currentIndex();
    // The button is hidden when there is no current row, the row has no stored text, the list is
    // hidden, or the row is scrolled out of the viewport.
    if (!current.isValid() || !current.data(HistoryListModel::snippetRole).isValid()) {
        copy_->hide();
        return;
    }
    const QRect row = list_->visualRect(current);
    if (!list_->isVisible() || !list_->viewport()->rect().intersects(row)) {
        copy_->hide();
        return;
    }
    const QRect target = HistoryRowDelegate::copyRect(row);
    // copyRect is in viewport coordinates; its corner is mapped to the pane because the button is
    // the pane's child.
    copy_->setGeometry(QRect(list_->viewport()->mapTo(this, target.topLeft()), target.size()));
    copy_->show();
    // Kept on top of the list it overlaps.
    copy_->raise();
}

void HistoryPaneView::copyRow(const QModelIndex& index) {
    const QVariant snippet = index.data(HistoryListModel::snippetRole);
    // A row whose text was not kept copies nothing and leaves the clipboard as it was.
    if (snippet.isValid()) {
        QGuiApplication::clipboard()->setText(snippet.toString());
    }
}

void HistoryPaneView::copyCurrent() {
    copyRow(list_->currentIndex());
}

bool HistoryPaneView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_) {
        // The platform's copy key is handled here and not passed on to the list.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            copyCurrent();
            return true;
        }
        // Resizes and moves change where rows sit in the pane; these events still go on to the
        // list.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            placeCopyButton();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryPaneView::exportHistory() {
    // The same check that disables the button, for any call made while there are no rows.
    if (!model_ || model_->rows().empty()) {
        return;
    }
    SaveFileRequest request{QStringLiteral("halvoro-history.tsv"),
                            {tr("Tab-separated text (*.tsv)"), tr("Plain text (*.txt)")},
                            QStringLiteral("tsv")};
    // The pane can be destroyed while the dialog is open, so the callback holds a QPointer and
    // returns if the pane or its model is gone.
    chooseFile_(this, request, [pane = QPointer<HistoryPaneView>(this)](const QString& path) {
        if (!pane || !pane->model_) {
            return;
        }
        // The text is taken when the user confirms: the rows the list shows then.
        const QString text = pane->model_->exportTSV();
        // The write runs on a worker with path and text captured by value; only a failed write
        // sets a status message, and exportFinished is emitted either way.
        runOnWorker<bool>(
            pane, [path, text] { return AtomicTextFile::write(path, text); },
            [pane](bool written) {
                if (!written && pane->model_) {
                    pane->model_->setStatusMessage(tr("Couldn't write the export file."));
                }
                emit pane->exportFinished(written);
            });
    });
}

}  // namespace halvoro
