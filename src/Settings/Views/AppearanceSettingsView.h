/*
 * Declares the Appearance pane, which takes a SettingsModel it does not own and watches it through
 * a QPointer, so a model deleted first leaves model_ null rather than dangling. The accessors hand
 * out the controls built in the constructor and are never null once it returns; the private build
 * methods each fill some of the control fields and must all run before showValues.
 */
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "Settings/SettingsModel.h"

#include "Support/HalvoroControls/KitOption.h"

namespace halvoro {

class HalvoroMenuPicker;
class HalvoroSegmented;
class HalvoroToggle;

class StyledButton;
class ThemeOption;

// The Appearance pane: theme, recording pill, answer panel and interface language. No
// state of its own.
class AppearanceSettingsView final : public QWidget {
    Q_OBJECT

  public:
    explicit AppearanceSettingsView(SettingsModel* model, QWidget* parent = nullptr);

    // "Automatic" (the empty value), then each interface language as "English · Native".
    static KitOptions displayLanguageOptions();

    // All eight accessors return fields filled during construction; the pane stays their owner.
    const QList<ThemeOption*>& themeOptions() const { return themes_; }
    HalvoroSegmented* waveformControl() const { return waveform_; }
    HalvoroSegmented* positionControl() const { return position_; }
    HalvoroToggle* transcriptToggle() const { return transcript_; }
    HalvoroSegmented* answerPanelControl() const { return answerPanel_; }
    StyledButton* resetSizeButton() const { return resetSize_; }
    HalvoroMenuPicker* languagePicker() const { return language_; }
    StyledButton* relaunchButton() const { return relaunch_; }

  private:
    QWidget* buildThemeCard();
    QWidget* buildPillCard();
    QWidget* buildAnswerPanelCard();
    QWidget* buildLanguageCard();
    void showValues();

    // A guarded pointer: every handler and showValues test it before use.
    QPointer<SettingsModel> model_;
    // Holds the two theme cards in the order they are laid out, Koi first.
    QList<ThemeOption*> themes_;
    HalvoroSegmented* waveform_ = nullptr;
    HalvoroSegmented* position_ = nullptr;
    HalvoroToggle* transcript_ = nullptr;
    HalvoroSegmented* answerPanel_ = nullptr;
    StyledButton* resetSize_ = nullptr;
    HalvoroMenuPicker* language_ = nullptr;
    StyledButton* relaunch_ = nullptr;
};

}  // namespace halvoro
