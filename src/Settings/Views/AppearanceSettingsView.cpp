/*
 * Builds the Appearance pane from four cards whose controls write straight to the SettingsModel
 * when the user acts on them. The model's change signals all feed showValues, which sets every
 * control from the model again, so the controls show what the model holds rather than keeping a
 * copy of their own. The card builders run inside the constructor's braced list, left to right,
 * before any connection or the first showValues, because showValues dereferences every control
 * pointer they fill in. Each handler checks model_ first, since it is a QPointer and turns null
 * once the model is deleted.
 */
#include "Settings/Views/AppearanceSettingsView.h"

#include <QHBoxLayout>

#include "Settings/SettingsModel.h"
#include "Settings/Views/PaneBody.h"
#include "Settings/Views/ThemeOption.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/SettingRow.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/InterfaceLanguages.h"
#include "Support/PreferenceEnums.h"

namespace halvoro {

namespace {

// Pushes a widget down by `above` pixels through its top contents margin, replacing any margins it
// had, and hands it back so the call can wrap a constructor inline inside addContent.
QWidget* spaced(QWidget* widget, int above) {
    widget->setContentsMargins(0, above, 0, 0);
    return widget;
}

}  // namespace

// The picker's values are language codes in InterfaceLanguages::all() order, after the empty code;
// showValues passes the model's code to the picker, so an empty code is what selects the first
// entry. Example: an entry with englishName "German" and nativeName "Deutsch" gets the label
// "German · Deutsch".
KitOptions AppearanceSettingsView::displayLanguageOptions() {
    KitOptions options{{QString(), tr("Automatic")}};
    for (const SupportedLanguage& language : InterfaceLanguages::all()) {
        options.append(
            {language.code, language.englishName + QStringLiteral(" · ") + language.nativeName});
    }
    return options;
}

AppearanceSettingsView::AppearanceSettingsView(SettingsModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("appearancePane"));
    auto* header = new PaneHeader(std::nullopt, tr("Appearance"), tr("Pick how Halvoro looks."));
    PaneBody::install(
        this, header,
        {buildThemeCard(), buildPillCard(), buildAnswerPanelCard(), buildLanguageCard()});
    // Any one of these six signals re-reads all six values, not only the one that changed.
    for (auto signal :
         {&SettingsModel::appThemeChanged, &SettingsModel::waveformStyleChanged,
          &SettingsModel::indicatorPositionChanged, &SettingsModel::indicatorShowsTranscriptChanged,
          &SettingsModel::answerPanelAppearanceChanged, &SettingsModel::interfaceLanguageChanged}) {
        connect(model_, signal, this, &AppearanceSettingsView::showValues);
    }
    // No signal fires for the values the model already holds, so the first fill is done by hand;
    // it does nothing while the model is null.
    showValues();
}

// Themes are a row of two ThemeOption buttons rather than a segmented control; a click only writes
// the model, and the selection mark moves later, when showValues runs on appThemeChanged.
QWidget* AppearanceSettingsView::buildThemeCard() {
    using AppPreferences::AppTheme;
    auto* card = new SectionCard(QStringLiteral("paintpalette.fill"), tr("Theme"), std::nullopt);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(12);
    // themes_ is read again by showValues and themeOptions(); both options are children of `row`,
    // which the card then takes in.
    themes_ = {new ThemeOption(AppTheme::koi, tr("Koi"), tr("Light · New"), row),
               new ThemeOption(AppTheme::classic, tr("Classic"), tr("Warm · Original"), row)};
    for (ThemeOption* option : themes_) {
        layout->addWidget(option, 1, Qt::AlignTop);
        // Runs on every press, also on the card already selected.
        connect(option, &QAbstractButton::clicked, this, [this, theme = option->theme()] {
            if (model_) {
                model_->setAppTheme(theme);
            }
        });
    }
    card->addContent(row);
    card->addContent(spaced(
        new Footnote(QStringLiteral("paintbrush.pointed.fill"),
                     tr("Restyles the whole window — sidebar, panes and cards. Koi matches the new "
                        "look of the Halvoro website; Classic is the look Halvoro started with. "
                        "Changes apply right away.")),
        12));
    return card;
}

// Three rows split by dividers: two segmented controls whose values are the enums' raw strings,
// and a toggle.
QWidget* AppearanceSettingsView::buildPillCard() {
    using namespace AppPreferences;
    auto* card = new SectionCard(QStringLiteral("waveform"), tr("Recording pill"), std::nullopt);
    waveform_ = new HalvoroSegmented({{toRaw(WaveformStyle::violet), tr("Violet")},
                                      {toRaw(WaveformStyle::monochrome), tr("Monochrome")}},
                                     HalvoroSegmented::SizeClass::small);
    // The activated value is the raw string given above; the parse maps it back, and a string it
    // cannot parse is dropped rather than written. Example: picking Monochrome yields
    // toRaw(WaveformStyle::monochrome), which parses back to that style.
    connect(waveform_, &HalvoroSegmented::activated, this, [this](const QVariant& value) {
        if (const auto style = parseWaveformStyle(value.toString()); style && model_) {
            model_->setWaveformStyle(*style);
        }
    });
    card->addContent(new SettingRow(tr("Waveform style"), std::nullopt, waveform_));
    card->addContent(new CardDivider);
    position_ = new HalvoroSegmented({{toRaw(IndicatorPosition::bottomCenter), tr("Bottom center")},
                                      {toRaw(IndicatorPosition::nearCursor), tr("Near cursor")}},
                                     HalvoroSegmented::SizeClass::small);
    connect(position_, &HalvoroSegmented::activated, this, [this](const QVariant& value) {
        if (const auto position = parseIndicatorPosition(value.toString()); position && model_) {
            model_->setIndicatorPosition(*position);
        }
    });
    card->addContent(new SettingRow(tr("Position"), std::nullopt, position_));
    card->addContent(new CardDivider);
    transcript_ = new HalvoroToggle;
    // The clicked signal's bool is the button's checked state after the click, so it is written to
    // the model as is.
    connect(transcript_, &QAbstractButton::clicked, this, [this](bool on) {
        if (model_) {
            model_->setIndicatorShowsTranscript(on);
        }
    });
    card->addContent(new SettingRow(tr("Show live transcript"),
                                    tr("expand the pill while speaking"), transcript_));
    // Nothing here knows the desktop's do-not-disturb state, so the note claims only silence.
    card->addContent(spaced(new Footnote(QStringLiteral("bell.slash.fill"),
                                         tr("Never plays a sound. Changes apply from the next "
                                            "dictation.")),
                            8));
    return card;
}

// A three-way look choice, then a reset button; no control here shows the panel size, so a reset
// changes nothing that showValues sets.
QWidget* AppearanceSettingsView::buildAnswerPanelCard() {
    using namespace AppPreferences;
    auto* card = new SectionCard(QStringLiteral("paintbrush"), tr("Answer panel"), std::nullopt);
    // Same raw-string scheme as the pill card: the three values parse back through
    // parseAnswerPanelAppearance.
    answerPanel_ = new HalvoroSegmented({{toRaw(AnswerPanelAppearance::automatic), tr("Auto")},
                                         {toRaw(AnswerPanelAppearance::dark), tr("Dark")},
                                         {toRaw(AnswerPanelAppearance::light), tr("Light")}},
                                        HalvoroSegmented::SizeClass::small);
    connect(answerPanel_, &HalvoroSegmented::activated, this, [this](const QVariant& value) {
        if (const auto look = parseAnswerPanelAppearance(value.toString()); look && model_) {
            model_->setAnswerPanelAppearance(*look);
        }
    });
    card->addContent(new SettingRow(tr("Answer panel"), std::nullopt, answerPanel_));
    card->addContent(spaced(new Footnote(QStringLiteral("circle.lefthalf.filled"),
                                         tr("Auto follows your desktop's light or dark style.")),
                            10));
    resetSize_ = new StyledButton(tr("Reset to default"), ButtonStyles::ghost(false));
    resetSize_->setAccessibleName(tr("Reset to default"));
    connect(resetSize_, &QAbstractButton::clicked, this, [this] {
        if (model_) {
            model_->resetAnswerPanelSize();
        }
    });
    card->addContent(spaced(new SettingRow(tr("Panel size"), std::nullopt, resetSize_), 6));
    card->addContent(spaced(new Footnote(QStringLiteral("arrow.down.right.and.arrow.up.left"),
                                         tr("Drag the answer panel's bottom-right corner to resize "
                                            "it; the text scales with it.")),
                            10));
    return card;
}

// Unlike the other controls, the picker's value goes to the model unparsed, so the empty code for
// Automatic is passed on as the empty string.
QWidget* AppearanceSettingsView::buildLanguageCard() {
    auto* card =
        new SectionCard(QStringLiteral("character.bubble"), tr("Interface language"), std::nullopt);
    language_ = new HalvoroMenuPicker(displayLanguageOptions());
    connect(language_, &HalvoroMenuPicker::activated, this, [this](const QVariant& value) {
        if (model_) {
            model_->setInterfaceLanguage(value.toString());
        }
    });
    card->addContent(new SettingRow(tr("Display language"), tr("the app's UI text"), language_));
    // The footnote and the Relaunch button share a row: the footnote's stretch of 1 takes the
    // spare width, and the button keeps its natural width, centred vertically.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(new Footnote(QStringLiteral("info.circle"),
                                   tr("Halvoro follows your desktop's language by default. "
                                      "Changing this takes effect after you relaunch.")),
                      1);
    relaunch_ = new StyledButton(tr("Relaunch"), ButtonStyles::ghost(false));
    relaunch_->setAccessibleName(tr("Relaunch"));
    connect(relaunch_, &QAbstractButton::clicked, this, [this] {
        if (model_) {
            model_->relaunch();
        }
    });
    layout->addWidget(relaunch_, 0, Qt::AlignVCenter);
    card->addContent(row);
    return card;
}

// Returns early while the model is null and leaves the controls as they are; otherwise every
// control pointer must be set, which the constructor guarantees.
void AppearanceSettingsView::showValues() {
    if (!model_) {
        return;
    }
    for (ThemeOption* option : themes_) {
        // The option whose theme equals the model's is marked and every other one cleared, so a
        // theme matching neither option leaves both unmarked.
        option->setSelected(option->theme() == model_->appTheme());
    }
    waveform_->setSelection(AppPreferences::toRaw(model_->waveformStyle()));
    position_->setSelection(AppPreferences::toRaw(model_->indicatorPosition()));
    transcript_->setOn(model_->indicatorShowsTranscript());
    answerPanel_->setSelection(AppPreferences::toRaw(model_->answerPanelAppearance()));
    language_->setSelection(model_->interfaceLanguage());
}

}  // namespace halvoro
