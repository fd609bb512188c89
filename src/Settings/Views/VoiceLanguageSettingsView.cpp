/*
 * Builds the Voice & Language pane from two cards and keeps it in step with the settings model.
 * The constructor builds the widgets, connects the model's change signals to the show methods,
 * then calls each one once so the pane starts out showing the current model state. User actions
 * (row clicks, chip removal, Add or Return, Re-check, permission buttons) go to the model instead
 * of changing widgets directly, and the model's signals then redraw the pane. Only filtering is
 * local: every language row is built once and the filter hides or shows it. model_ is a QPointer,
 * so every handler checks it before use.
 */
#include "Settings/Views/VoiceLanguageSettingsView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "Settings/SettingsModel.h"
#include "Settings/Views/LanguageHintRow.h"
#include "Settings/Views/PaneBody.h"
#include "Settings/Views/PermissionRow.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/FieldFrame.h"
#include "Support/HalvoroControls/FlowLayout.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/TagChip.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/SupportedLanguages.h"

namespace halvoro {

namespace {

// Fixed height of the language list frame; namesInViewShown also treats this depth as the part
// visible without scrolling.
constexpr int kListHeight = 150;

}  // namespace

VoiceLanguageSettingsView::VoiceLanguageSettingsView(SettingsModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("voiceLanguagePane"));
    auto* header = new PaneHeader(std::nullopt, tr("Voice & Language"),
                                  tr("The languages you dictate in, and the permissions Halvoro "
                                     "needs."));
    // Evaluating the list runs both builders before the connects and show calls below, which rely
    // on the members those builders set.
    PaneBody::install(this, header, {buildLanguagesCard(), buildPermissionsCard()});

    connect(model_, &SettingsModel::languageHintCodesChanged, this,
            &VoiceLanguageSettingsView::showLanguages);
    // Changes to the hint text and to the codes both lead to one refresh, which redraws the
    // summary, row selection and chips together.
    connect(model_, &SettingsModel::languageHintsTextChanged, this,
            &VoiceLanguageSettingsView::showLanguages);
    connect(model_, &SettingsModel::languagesStatusMessageChanged, this,
            &VoiceLanguageSettingsView::showStatus);
    connect(model_, &SettingsModel::permissionsChanged, this,
            &VoiceLanguageSettingsView::showPermissions);
    // Both permission signals go to showPermissions, which updates the rows and the status message
    // in one pass.
    connect(model_, &SettingsModel::permissionsStatusMessageChanged, this,
            &VoiceLanguageSettingsView::showPermissions);
    // Without these calls the pane would stay blank until the model next emits.
    showLanguages();
    showStatus();
    showPermissions();
}

QWidget* VoiceLanguageSettingsView::buildLanguagesCard() {
    auto* card = new SectionCard(QStringLiteral("globe"), tr("Spoken languages"),
                                 tr("ASR hints — the languages you dictate in. Changes apply "
                                    "from the next dictation."));
    summary_ =
        new KitText({}, KitFonts::system(13), &HalvoroTheme::inkMuted, KitText::Mode::wrapping);
    summary_->setObjectName(QStringLiteral("selectedLanguages"));
    summary_->setContentsMargins(0, 6, 0, 0);
    card->addContent(summary_);

    filter_ = new SearchField(tr("Filter languages"));
    // textEdited fires only on user edits, not on the setText inside setFilter, so setFilter never
    // re-enters itself through this connection.
    connect(filter_, &SearchField::textEdited, this, &VoiceLanguageSettingsView::setFilter);
    auto* filterRow = new QWidget;
    auto* filterLayout = new QVBoxLayout(filterRow);
    filterLayout->setContentsMargins(0, 8, 0, 8);
    filterLayout->addWidget(filter_);
    card->addContent(filterRow);

    // All rows are built once; the filter only hides them.
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    for (const SupportedLanguage& language : SupportedLanguages::all()) {
        auto* row = new LanguageHintRow(language, list);
        // Each lambda captures its own code by value and never reads the row, so the row's shown
        // selection changes only when the model's change signal reaches showLanguages.
        connect(row, &QAbstractButton::clicked, this, [this, code = language.code] {
            if (model_) {
                model_->toggleLanguageHint(code);
            }
        });
        rows_.append(row);
        listLayout->addWidget(row);
    }
    // The notice sits in the same layout after every row, so it appears at the top of the list
    // when all rows are hidden.
    noMatches_ =
        new KitText(tr("No matches — use the Other field below for codes not listed."),
                    KitFonts::system(13), &HalvoroTheme::inkFaint, KitText::Mode::wrapping, list);
    noMatches_->setContentsMargins(10, 8, 10, 8);
    noMatches_->hide();
    listLayout->addWidget(noMatches_);
    // The stretch keeps the rows packed at the top when too few remain to fill the 150-pixel list.
    listLayout->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("languageList"));
    scroll->setFocusPolicy(Qt::NoFocus);  // a stop with no ring; its rows take the focus
    scroll->setWidget(list);
    // The list follows the viewport's width, and horizontal scrolling is turned off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The frame's white shows through (setWidget turned the list's filling on). No style
    // sheet here: it would restyle every row.
    list->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* listFrame = new FieldFrame(scroll, QMargins(1, 1, 1, 1));
    listFrame->setFixedHeight(kListHeight);
    card->addContent(listFrame);

    chips_ = new QWidget;
    chips_->setObjectName(QStringLiteral("languageCodeChips"));
    chipFlow_ = new FlowLayout(6, 6, chips_);
    chipFlow_->setContentsMargins(0, 8, 0, 0);
    card->addContent(chips_);

    auto* otherRow = new QWidget;
    auto* otherLayout = new QHBoxLayout(otherRow);
    otherLayout->setContentsMargins(0, 8, 0, 0);
    otherLayout->setSpacing(8);
    customCode_ = new QLineEdit;
    customCode_->setObjectName(QStringLiteral("otherLanguageCode"));
    customCode_->setPlaceholderText(tr("Other — code (e.g. gd)"));
    customCode_->setAccessibleName(tr("Other language code"));
    customCode_->setFont(KitFonts::system(13.5));
    customCode_->setFrame(false);
    FieldFrame::clearBackground(customCode_);
    auto* codeFrame = new FieldFrame(customCode_, QMargins(11, 6, 11, 6));
    otherLayout->addWidget(codeFrame, 1);
    add_ = new StyledButton(tr("Add"), ButtonStyles::ghost(false));
    add_->setAccessibleName(tr("Add"));
    otherLayout->addWidget(add_);
    card->addContent(otherRow);
    connect(customCode_, &QLineEdit::textChanged, this,
            [this](const QString& text) { add_->setEnabled(!text.trimmed().isEmpty()); });
    // Set explicitly because textChanged does not fire for the field's initial empty text.
    add_->setEnabled(false);
    // Return adds even from a blank field: the model then says what is missing.
    connect(customCode_, &QLineEdit::returnPressed, this,
            &VoiceLanguageSettingsView::addCustomCodes);
    connect(add_, &QAbstractButton::clicked, this, &VoiceLanguageSettingsView::addCustomCodes);

    status_ =
        new KitText({}, KitFonts::system(13), &HalvoroTheme::dangerText, KitText::Mode::wrapping);
    status_->setObjectName(QStringLiteral("languagesStatus"));
    status_->setContentsMargins(0, 6, 0, 0);
    card->addContent(status_);
    return card;
}

QWidget* VoiceLanguageSettingsView::buildPermissionsCard() {
    auto* card = new SectionCard(QStringLiteral("checkmark.shield"), tr("Permissions"),
                                 tr("Halvoro needs all three to dictate."));
    // Builds one click handler per named system pane; the inner lambda captures pane by value, so
    // each row opens its own pane.
    auto opener = [this](const QString& pane) {
        return [this, pane] {
            if (model_) {
                model_->openPermissionPane(pane);
            }
        };
    };
    permissionRows_ = {
        new PermissionRow(tr("Microphone"), opener(QStringLiteral("Privacy_Microphone")),
                          tr("Open your desktop's sound settings")),
        // Listening to keys system-wide needs an X11 session; nothing here can grant it.
        new PermissionRow(tr("Keyboard access"), {}, tr("Needs an X11 session")),
        new PermissionRow(tr("Accessibility"), opener(QStringLiteral("Privacy_Accessibility")), {}),
    };
    // Dividers go between rows only, never before the first; the test compares pointers, so it
    // depends on each row being a distinct object.
    for (PermissionRow* row : permissionRows_) {
        if (row != permissionRows_.first()) {
            card->addContent(new CardDivider);
        }
        card->addContent(row);
    }
    auto* recheckRow = new QWidget;
    auto* recheckLayout = new QHBoxLayout(recheckRow);
    recheckLayout->setContentsMargins(0, 4, 0, 0);
    recheckLayout->addStretch(1);
    recheck_ = new StyledButton(tr("Re-check"), ButtonStyles::ghost(false));
    recheck_->setAccessibleName(tr("Re-check"));
    recheckLayout->addWidget(recheck_);
    connect(recheck_, &QAbstractButton::clicked, this, [this] {
        if (model_) {
            model_->refreshPermissions();
        }
    });
    card->addContent(recheckRow);
    permissionsStatus_ =
        new KitText({}, KitFonts::system(13), &HalvoroTheme::dangerText, KitText::Mode::wrapping);
    permissionsStatus_->setObjectName(QStringLiteral("permissionsStatus"));
    permissionsStatus_->setContentsMargins(0, 6, 0, 0);
    card->addContent(permissionsStatus_);
    return card;
}

void VoiceLanguageSettingsView::setFilter(const QString& text) {
    filterText_ = text;
    // The guard avoids resetting the field's text and cursor when the call comes from the field's
    // own edit; a call from elsewhere brings the field in line.
    if (filter_->text() != text) {
        filter_->setText(text);
    }
    applyFilter();
}

// Walks the shown rows from the top, adding up their size hints until the total reaches
// kListHeight. A row whose language has a native name but whose native-name label is still empty
// makes the result false. A row starting at 140 is still checked, but rows starting at 150 or
// below are not.
bool VoiceLanguageSettingsView::namesInViewShown() const {
    int top = 0;
    for (const LanguageHintRow* row : shownRows()) {
        if (top >= kListHeight) {
            break;
        }
        if (!row->language().nativeName.isEmpty() && row->nativeName()->text().isEmpty()) {
            return false;
        }
        top += row->sizeHint().height();
    }
    return true;
}

QList<LanguageHintRow*> VoiceLanguageSettingsView::shownRows() const {
    QList<LanguageHintRow*> shown;
    for (LanguageHintRow* row : rows_) {
        if (!row->isHidden()) {
            shown.append(row);
        }
    }
    return shown;
}

QList<SupportedLanguage> VoiceLanguageSettingsView::filteredLanguages() const {
    QList<SupportedLanguage> languages;
    for (const LanguageHintRow* row : shownRows()) {
        languages.append(row->language());
    }
    return languages;
}

void VoiceLanguageSettingsView::applyFilter() {
    // The query is trimmed and lowercased once here, so each row's matches call gets it
    // ready-made.
    const QString query = filterText_.trimmed().toLower();
    bool any = false;
    for (LanguageHintRow* row : rows_) {
        const bool keep = row->matches(query);
        row->setHidden(!keep);
        // any becomes true at the first kept row, so the notice shows only when every row is
        // hidden, including when the catalogue is empty.
        any = any || keep;
    }
    noMatches_->setHidden(any);
}

void VoiceLanguageSettingsView::showLanguages() {
    if (!model_) {
        return;
    }
    // The summary is the model's own text, shown as it stands.
    summary_->setText(tr("Selected: ") + model_->languageHintsText());
    summary_->setAccessibleName(tr("Selected languages: ") + model_->languageHintsText());
    const QStringList& selected = model_->languageHintCodes();
    for (LanguageHintRow* row : rows_) {
        // Selection comes only from the model's code list, and codes are compared exactly,
        // including case.
        row->setSelected(selected.contains(row->language().code));
    }
    // takeAt(0) hands each item over to this code, so both the chip widget and the layout item are
    // deleted here before the chips are rebuilt.
    while (QLayoutItem* item = chipFlow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList custom = model_->customLanguageCodes();
    for (const QString& code : custom) {
        auto* chip = new TagChip(code, true, chips_);
        chip->setObjectName(code);
        // code is captured by value because custom is local; removing a chip turns its code off
        // through the same model call the rows use.
        connect(chip, &TagChip::removeRequested, this, [this, code] {
            if (model_) {
                model_->toggleLanguageHint(code);
            }
        });
        chipFlow_->addWidget(chip);
    }
    // The chip area is hidden when there are no custom codes, so its 8-pixel top margin leaves no
    // gap.
    chips_->setVisible(!custom.isEmpty());
}

void VoiceLanguageSettingsView::showStatus() {
    const std::optional<QString> message =
        model_ ? model_->languagesStatusMessage() : std::optional<QString>();
    // An empty optional hides the label, while a present but empty string shows a blank label.
    status_->setText(message.value_or(QString()));
    status_->setVisible(message.has_value());
}

void VoiceLanguageSettingsView::showPermissions() {
    if (!model_) {
        return;
    }
    const PermissionState& state = model_->permissions();
    // The indices follow the order in which the rows were built: 0 is microphone, 1 is keyboard
    // access, 2 is accessibility.
    permissionRows_[0]->setActionAvailable(model_->hasSoundSettings());
    permissionRows_[0]->setGranted(state.microphone);
    permissionRows_[1]->setGranted(state.inputMonitoring);
    permissionRows_[2]->setGranted(state.accessibility);
    const std::optional<QString>& message = model_->permissionsStatusMessage();
    permissionsStatus_->setText(message.value_or(QString()));
    permissionsStatus_->setVisible(message.has_value());
}

void VoiceLanguageSettingsView::addCustomCodes() {
    // The field is cleared only on success, so a rejected entry stays in place for editing while
    // the model's status message is shown.
    if (model_ && model_->addLanguageHintCodes(customCode_->text())) {
        customCode_->clear();
    }
}

void VoiceLanguageSettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as un-minimising; only shows the
    // application triggers itself re-query the permissions.
    if (model_ && !event->spontaneous()) {
        model_->refreshPermissions();
    }
}

}  // namespace halvoro
