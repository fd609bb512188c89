/*
 * Each setter replaces its field and emits its signal without comparing. IndicatorView refreshes
 * on state, mode label and accent changes, and forwards level and waveform style to its waveform.
 */
#include "Indicator/IndicatorModel.h"

namespace halvoro {

void IndicatorModel::setState(IndicatorState state) {
    state_ = std::move(state);
    emit stateChanged();
}

void IndicatorModel::setLevel(float level) {
    level_ = level;
    emit levelChanged();
}

void IndicatorModel::setTranscript(const QString& transcript) {
    transcript_ = transcript;
    emit transcriptChanged();
}

void IndicatorModel::setModeLabel(const QString& label) {
    modeLabel_ = label;
    emit modeLabelChanged();
}

void IndicatorModel::setWaveformStyle(AppPreferences::WaveformStyle style) {
    waveformStyle_ = style;
    emit waveformStyleChanged();
}

void IndicatorModel::setAccentFinish(bool accent) {
    accentFinish_ = accent;
    emit accentFinishChanged();
}

}  // namespace halvoro
