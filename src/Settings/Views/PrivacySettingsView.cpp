/*
 * Builds the Privacy & Data pane from two cards: a retention toggle with its footnote, and a clear
 * card with a danger button and a status line. User actions go one way into SettingsModel: the
 * toggle calls setTranscriptRetention, and the button calls clearCapturedData after a
 * confirmation. The model's change signals come back to set the toggle and the status text, so the
 * widgets follow the model instead of keeping state of their own. A guarded pointer tracks the
 * single open confirmation and empties when that dialog closes and deletes itself.
 */
#include "Settings/Views/PrivacySettingsView.h"

#include <QHBoxLayout>

#include "Settings/SettingsModel.h"
#include "Settings/Views/PaneBody.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/SettingRow.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

PrivacySettingsView::PrivacySettingsView(SettingsModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("privacyPane"));

    auto* history =
        new SectionCard(QStringLiteral("lock.shield.fill"), tr("On-device history"), std::nullopt);
    retention_ = new HalvoroToggle;
    history->addContent(new SettingRow(tr("Keep transcript history"),
                                       tr("local only — powers History & suggestions"),
                                       retention_));
    auto* note = new Footnote(QStringLiteral("lock.fill"),
                              tr("Off by default (ADR-004). When off, the local log keeps only "
                                 "metadata (app, language, success) and correction capture stores "
                                 "nothing. Audio is never stored. Nothing is uploaded."));
    note->setContentsMargins(0, 8, 0, 0);
    history->addContent(note);
    // clicked carries the toggle's new state. The write is skipped once the model is gone, since
    // model_ is a guarded pointer.
    connect(retention_, &QAbstractButton::clicked, this, [this](bool on) {
        if (model_) {
            model_->setTranscriptRetention(on);
        }
    });

    auto* clearCard =
        new SectionCard(QStringLiteral("trash.fill"), tr("Clear on-device data"), std::nullopt);
    clearCard->addContent(new KitText(tr("Removes the local dictation log and captured "
                                         "corrections now. Your personal dictionary is kept; "
                                         "history older than 90 days clears automatically."),
                                      KitFonts::system(13), &HalvoroTheme::inkMuted,
                                      KitText::Mode::wrapping));
    auto* buttonRow = new QWidget;
    auto* buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setContentsMargins(0, 10, 0, 0);
    clear_ = new StyledButton(tr("Clear history & data…"), ButtonStyles::danger());
    clear_->setAccessibleName(tr("Clear history & data…"));
    buttonLayout->addWidget(clear_);
    buttonLayout->addStretch(1);
    clearCard->addContent(buttonRow);
    // Stays enabled while a clear runs: a second confirmed clear is harmless.
    connect(clear_, &QAbstractButton::clicked, this, &PrivacySettingsView::askToClear);
    status_ =
        new KitText({}, KitFonts::system(13), &HalvoroTheme::inkFaint, KitText::Mode::wrapping);
    status_->setObjectName(QStringLiteral("privacyStatus"));
    status_->setContentsMargins(0, 6, 0, 0);
    clearCard->addContent(status_);

    auto* header = new PaneHeader(std::nullopt, tr("Privacy & Data"),
                                  tr("You're in control; we keep as little as possible."));
    PaneBody::install(this, header, {history, clearCard});

    // These model-to-view links are made only after the cards exist, because their handlers touch
    // retention_ and status_.
    connect(model_, &SettingsModel::transcriptRetentionChanged, this,
            [this] { retention_->setOn(model_->transcriptRetention()); });
    connect(model_, &SettingsModel::privacyStatusMessageChanged, this,
            &PrivacySettingsView::showStatus);
    // Initial sync: without it the toggle and status would show their defaults until the model
    // next emits.
    retention_->setOn(model_->transcriptRetention());
    showStatus();
}

void PrivacySettingsView::askToClear() {
    // A second click while the dialog is open only brings it forward, so confirmations never
    // stack.
    if (confirmation_) {
        confirmation_->raise();
        return;
    }
    // The kit's alert, as every question of the app asks, so it keeps the app's look on any
    // desktop. The answer that goes ahead sits where the desktop puts one; Cancel is the
    // default and Escape's.
    auto* box =
        new KitAlert(tr("Halvoro"), tr("Clear on-device dictation history and corrections?"),
                     tr("This can't be undone. Your personal dictionary is not affected."), this);
    box->setObjectName(QStringLiteral("clearDataConfirmation"));
    // Window-modal and shown with open(), so askToClear returns at once and the answer arrives
    // through the button signals.
    box->setWindowModality(Qt::WindowModal);
    // Closing deletes the box, which nulls confirmation_ and lets the next click build a new one.
    box->setAttribute(Qt::WA_DeleteOnClose);
    StyledButton* clear =
        box->addKitButton(tr("Clear"), ButtonStyles::danger(), QMessageBox::AcceptRole);
    StyledButton* cancel =
        box->addKitButton(tr("Cancel"), ButtonStyles::ghost(false), QMessageBox::RejectRole);
    clear->setObjectName(QStringLiteral("confirmClear"));
    cancel->setObjectName(QStringLiteral("cancelClear"));
    box->setDefaultKitButton(cancel);
    box->setEscapeButton(cancel);
    // Only Clear acts on the model; Cancel, Escape and closing the box just dismiss it.
    connect(clear, &QAbstractButton::clicked, this, [this] {
        if (model_) {
            model_->clearCapturedData();
        }
    });
    confirmation_ = box;
    box->open();
}

void PrivacySettingsView::showStatus() {
    // A missing model counts as no message, so the label is emptied and hidden. A message that is
    // present shows the label even when its text is empty.
    const std::optional<QString> message =
        model_ ? model_->privacyStatusMessage() : std::optional<QString>();
    status_->setText(message.value_or(QString()));
    status_->setVisible(message.has_value());
}

}  // namespace halvoro
