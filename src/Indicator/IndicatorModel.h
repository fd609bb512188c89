#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "Indicator/IndicatorState.h"
#include "Support/PreferenceEnums.h"

namespace halvoro {

// What the recording indicator shows. Written by IndicatorController, read by
// IndicatorView; every assignment publishes its field's signal, an equal value too. The
// two actions are not published. Main thread only.
class IndicatorModel : public QObject {
    Q_OBJECT

  public:
    const IndicatorState& state() const { return state_; }
    float level() const { return level_; }
    // The live transcript the coordinator hands in; kept, never drawn.
    const QString& transcript() const { return transcript_; }
    const QString& modeLabel() const { return modeLabel_; }
    AppPreferences::WaveformStyle waveformStyle() const { return waveformStyle_; }
    bool accentFinish() const { return accentFinish_; }

    void setState(IndicatorState state);
    void setLevel(float level);
    void setTranscript(const QString& transcript);
    void setModeLabel(const QString& label);
    void setWaveformStyle(AppPreferences::WaveformStyle style);
    void setAccentFinish(bool accent);

    std::function<void()> onCancel = [] {};
    std::function<void()> onFinish = [] {};

  signals:
    void stateChanged();
    void levelChanged();
    void transcriptChanged();
    void modeLabelChanged();
    void waveformStyleChanged();
    void accentFinishChanged();

  private:
    IndicatorState state_;
    float level_ = 0;
    QString transcript_;
    QString modeLabel_;
    AppPreferences::WaveformStyle waveformStyle_ = AppPreferences::WaveformStyle::violet;
    bool accentFinish_ = false;
};

}  // namespace halvoro
