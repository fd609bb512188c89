#pragma once

#include <QAbstractButton>

#include "Settings/Views/ThemeMiniPreview.h"
#include "Support/PreferenceEnums.h"

namespace halvoro {

// One theme as a selectable card: a miniature in the theme's own palette, its name and
// tag, and a mark for the theme in use. The frame, texts and mark take the colours of the
// theme in use at each paint. Pressing it always emits `clicked`, selected or not.
class ThemeOption final : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int previewHeight = 116;

    ThemeOption(AppPreferences::AppTheme theme, const QString& title, const QString& tag,
                QWidget* parent = nullptr);
    AppPreferences::AppTheme theme() const { return theme_; }
    const QString& title() const { return title_; }
    const QString& tag() const { return tag_; }
    const ThemeMiniPreview& preview() const { return preview_; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected) { setChecked(selected); }
    // Where the miniature is drawn.
    QRectF previewRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}  // the owner sets the selection
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    AppPreferences::AppTheme theme_;
    QString title_;
    QString tag_;
    ThemeMiniPreview preview_;
    bool keyboardFocus_ = false;
};

}  // namespace halvoro
