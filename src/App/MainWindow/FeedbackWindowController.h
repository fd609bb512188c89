#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "App/MainWindow/FeedbackComposerView.h"

class QWidget;

namespace halvoro {

class FeedbackComposerModel;

// Owns the feedback window. Each show() puts a fresh form with a new model in it; the
// previous form and its model go, so a send still running for them changes nothing.
// Closing hides the window. Drawn in the app's theme, whatever the desktop's scheme, like
// the main window. Main thread only.
class FeedbackWindowController : public QObject {
    Q_OBJECT

  public:
    using ModelFactory = std::function<std::unique_ptr<FeedbackComposerModel>()>;

    explicit FeedbackWindowController(ModelFactory makeModel, QObject* parent = nullptr);
    ~FeedbackWindowController() override;

    void show();

    QWidget* window() const { return window_.get(); }
    FeedbackComposerView* view() const { return view_; }
    FeedbackComposerModel* model() const { return model_.get(); }

  private:
    ModelFactory makeModel_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<FeedbackComposerModel> model_;
    QPointer<FeedbackComposerView> view_;
};

}  // namespace halvoro
