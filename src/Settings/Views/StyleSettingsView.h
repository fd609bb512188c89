#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>
#include "Settings/SettingsModel.h"

#include "Support/HalvoroControls/KitOption.h"

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace halvoro {

class HalvoroMenuPicker;
class HalvoroSegmented;
class HalvoroToggle;
class KitText;

class StyledButton;

// The Writing & Style pane: polished phrasing, tones, style notes, translation target and
// Chinese script. Its own state is the per-app draft (app id and tone).
class StyleSettingsView final : public QWidget {
    Q_OBJECT

  public:
    explicit StyleSettingsView(SettingsModel* model, QWidget* parent = nullptr);

    // The tone choices (value, shown verbatim), in order.
    static const std::vector<std::pair<QString, QString>>& toneChoices();
    // The title of the first tone whose value equals `tone` exactly, else `tone` itself.
    static QString toneTitle(const QString& tone);
    // The app ids with an override, in plain code-point order.
    static QStringList sortedBundleIDs(const QMap<QString, QString>& overrides);
    // The overrides as (app id, tone) in that order: the rows of the per-app list.
    static std::vector<std::pair<QString, QString>> sortedOverrides(
        const QMap<QString, QString>& overrides);
    static KitOptions translationOptions();

    HalvoroToggle* polishedToggle() const { return polished_; }
    HalvoroSegmented* globalTone() const { return globalTone_; }
    KitText* noOverrides() const { return noOverrides_; }
    // One row per override, in sorted order; each names itself after its app id.
    QList<QWidget*> overrideRows() const;
    QLineEdit* bundleField() const { return bundleField_; }
    HalvoroMenuPicker* draftTonePicker() const { return draftTone_; }
    StyledButton* addButton() const { return add_; }
    KitText* appToneStatus() const { return appToneStatus_; }
    QPlainTextEdit* notesEditor() const { return notes_; }
    KitText* notesCounter() const { return counter_; }
    StyledButton* applyButton() const { return apply_; }
    KitText* styleStatus() const { return styleStatus_; }
    HalvoroMenuPicker* translationPicker() const { return translation_; }
    HalvoroSegmented* scriptControl() const { return script_; }

  private:
    QWidget* buildPolishedCard();
    QWidget* buildToneCard();
    QWidget* buildNotesCard();
    QWidget* buildTranslationCard();
    QWidget* buildScriptCard();
    void showOverrides();
    void showNotes();
    void showStatuses();
    void addOverride();

    QPointer<SettingsModel> model_;
    QString draftToneValue_ = QStringLiteral("neutral");
    HalvoroToggle* polished_ = nullptr;
    HalvoroSegmented* globalTone_ = nullptr;
    KitText* noOverrides_ = nullptr;
    QWidget* overrides_ = nullptr;
    QVBoxLayout* overridesLayout_ = nullptr;
    QLineEdit* bundleField_ = nullptr;
    HalvoroMenuPicker* draftTone_ = nullptr;
    StyledButton* add_ = nullptr;
    KitText* appToneStatus_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    // The draft the editor shows and the editor's raw text for it; an edit replaces only
    // the changed span of the draft.
    QString shownNotes_;
    QString shownRaw_;
    bool notesShown_ = false;
    bool showingNotes_ = false;
    KitText* counter_ = nullptr;
    StyledButton* apply_ = nullptr;
    KitText* styleStatus_ = nullptr;
    HalvoroMenuPicker* translation_ = nullptr;
    HalvoroSegmented* script_ = nullptr;
};

}  // namespace halvoro
