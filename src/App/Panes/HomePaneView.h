#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace halvoro {

class HomeModel;

// The home dashboard: the greeting and the status pill over a spinner while loading, a
// notice when usage data is unavailable, or the shortcut chips, the personalization and
// activity card, three statistic cards and the modes-and-shortcuts panel. It loads each
// time it is shown and rebuilds its content from what the model publishes.
class HomePaneView final : public QWidget {
    Q_OBJECT

  public:
    explicit HomePaneView(HomeModel* model, QWidget* parent = nullptr);

    // The block under the header that the model's state decides.
    QWidget* content() const { return content_; }

    // Starts, while the pane is hidden, the read that its next showing would start (once, until
    // that showing), so that the showing finds the figures (or their absence) already in: a
    // window waits for it before its first frame.
    void loadBeforeShowing();
    // Whether the content is what a read gave, not the spinner of a read under way.
    bool showsItsFigures() const;

  signals:
    // The content was built again for the model's new state.
    void contentShown();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void showState();
    QWidget* buildLoading();
    QWidget* buildUnavailable();
    QWidget* buildReady();

    QPointer<HomeModel> model_;
    QVBoxLayout* stack_;
    QWidget* content_ = nullptr;
    bool loadedForNextShowing_ = false;
};

}  // namespace halvoro
