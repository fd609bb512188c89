#pragma once

#include <QString>
#include <QWidget>

namespace halvoro {

// A labelled share: the name (at least 88 wide, wider as it needs while the bar keeps 48,
// then cut short), a violet bar over its track and the
// percentage (42 wide). With no name it is the bare bar of the personalization signals,
// 7 high with a 4-wide least fill; otherwise 9 high with a 6-wide least fill.
class BarRow : public QWidget {
    Q_OBJECT

  public:
    BarRow(const QString& name, double fraction, bool bare, QWidget* parent = nullptr);

    double fraction() const { return fraction_; }
    // The bar's drawn area and its filled part, in this widget's coordinates.
    QRectF barRect() const;
    QRectF fillRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {bare_ ? 8 : 150, sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int nameWidth() const;

    QWidget* label_ = nullptr;
    QString name_;
    double fraction_;
    bool bare_;
};

// The bar of a BarRow alone: one personalization signal.
class BarRowBare final : public BarRow {
  public:
    explicit BarRowBare(double fraction, QWidget* parent = nullptr)
        : BarRow(QString(), fraction, true, parent) {}
};

}  // namespace halvoro
