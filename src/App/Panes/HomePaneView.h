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
};

}  // namespace halvoro
