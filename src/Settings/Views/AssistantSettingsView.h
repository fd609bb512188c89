#pragma once

#include <QPointer>
#include <QWidget>

#include "Settings/SettingsModel.h"

namespace halvoro {

// The Assistant pane: what "Ask" does and what it reads. No controls.
class AssistantSettingsView final : public QWidget {
    Q_OBJECT

  public:
    explicit AssistantSettingsView(SettingsModel* model, QWidget* parent = nullptr);
    SettingsModel* model() const { return model_; }

  private:
    QPointer<SettingsModel> model_;
};

}  // namespace halvoro
