/*
 * Lays out and paints the indicator pill and positions its child widgets. layout() derives every
 * rectangle from the model's state, mode label and message on each call, and sizeHint, pillRect,
 * refresh and paintEvent all read it, so they agree without stored geometry. Model signals and
 * resizes call refresh, which shows the children the state needs, moves them, and reapplies the
 * mask when the shadow is off. Buttons forward clicks to the model's actions, and the waveform
 * animates only while the view is visible and recording.
 */
#include "Indicator/IndicatorView.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "Indicator/ActivitySpinner.h"
#include "Indicator/IndicatorButton.h"
#include "Indicator/IndicatorModel.h"
#include "Indicator/ProcessingDots.h"
#include "Indicator/WaveformView.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {

// The transparent margin round the pill.
constexpr int kMarginSide = 30, kMarginTop = 18, kMarginBottom = 30;
// The pill's inner height is kPillPadY + kControl + kPillPadY = 44.
constexpr int kControl = 30;  // buttons, spinner, and the label group's height
constexpr int kGroupWidth = 84;
constexpr int kRowSpacing = 12, kLabelSpacing = 8, kGroupInset = 2;
constexpr int kPillPadX = 8, kPillPadY = 7;
constexpr int kNoticePadX = 16, kNoticePadY = 11, kNoticeSpacing = 8;
constexpr int kMessageWidth = 180;
constexpr int kSymbolBox = 16;

// The pill's fill and its shadow share one colour at different alphas.
const QColor kPillFill = QColor::fromRgbF(20 / 255.0f, 18 / 255.0f, 28 / 255.0f, 0.94f);
const QColor kPillShadow = QColor::fromRgbF(20 / 255.0f, 18 / 255.0f, 28 / 255.0f, 0.4f);
const QColor kForeground = QColor::fromRgbF(1, 1, 1, 0.92f);
const QColor kSystemYellow = QColor(0xFF, 0xCC, 0x00);

QFont labelFont() {
    return KitFonts::system(13, QFont::DemiBold);
}

QFont messageFont() {
    return KitFonts::system(13, QFont::Medium);
}

// At most two lines of `width`, the second cut at the tail with an ellipsis.
QStringList messageLines(const QString& message, const QFont& font, int width) {
    // A line break in the message starts a new line; the layout only knows U+2028 as one.
    QString text = message;
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // The first pass adds one wrapped line. The second pass takes everything from its own start,
    // joins it with spaces, elides it and stops, so there are at most two lines.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == 1) {
            QString rest = text.mid(line.textStart());
            rest.replace(QChar::LineSeparator, u' ');
            rest = rest.simplified();
            lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // Breaks inside the line are dropped and its ends trimmed.
        lines
            << text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// Rectangles in widget coordinates; those a state does not use stay empty.
struct IndicatorView::Layout {
    QRect pill;
    QRect cancel, group, label, finish;  // recording and processing
    QRect symbol;                        // notice and error
    QStringList lines;
    int lineHeight = 0;
};

IndicatorView::IndicatorView(IndicatorModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      cancel_(new IndicatorButton(IndicatorButton::Kind::cancel, this)),
      finish_(new IndicatorButton(IndicatorButton::Kind::finish, this)),
      waveform_(new WaveformView(this)),
      dots_(new ProcessingDots(3, this)),
      spinner_(new ActivitySpinner(16 * 0.7, this)) {
    // The spokes span 70% of 16, while the widget takes a full control square and its ring matches
    // kControl.
    spinner_->setFixedSize(kControl, kControl);
    spinner_->setTint(QColor::fromRgbF(1, 1, 1, 0.85f));
    spinner_->setRing(QColor::fromRgbF(1, 1, 1, 0.18f), kControl);
    dots_->setFixedSize(kGroupWidth, kControl);
    connect(cancel_, &QAbstractButton::clicked, this, [this] { model_.onCancel(); });
    connect(finish_, &QAbstractButton::clicked, this, [this] { model_.onFinish(); });
    // State, label and accent change the layout, so they refresh everything; level and style reach
    // only the waveform.
    connect(&model_, &IndicatorModel::stateChanged, this, &IndicatorView::refresh);
    connect(&model_, &IndicatorModel::modeLabelChanged, this, &IndicatorView::refresh);
    connect(&model_, &IndicatorModel::accentFinishChanged, this, &IndicatorView::refresh);
    connect(&model_, &IndicatorModel::waveformStyleChanged, this,
            [this] { waveform_->setStyle(model_.waveformStyle()); });
    connect(&model_, &IndicatorModel::levelChanged, this,
            [this] { waveform_->setLevel(model_.level()); });
    // Applies the initial model before the first show.
    refresh();
}

IndicatorView::Layout IndicatorView::layout() const {
    Layout result;
    const IndicatorState::Case state = model_.state().kind;
    if (state == IndicatorState::Case::hidden) {
        // Hidden: every rectangle stays empty, which sizeHint and paintEvent treat as nothing to
        // show.
        return result;
    }
    if (state == IndicatorState::Case::recording || state == IndicatorState::Case::processing) {
        const QString& label = model_.modeLabel();
        // An empty label takes no width and no spacing.
        const int labelWidth =
            label.isEmpty() ? 0 : QFontMetrics(labelFont()).horizontalAdvance(label) + 1;
        const int groupWidth = kGroupInset + (label.isEmpty() ? 0 : labelWidth + kLabelSpacing) +
                               kGroupWidth + kGroupInset;
        // Without a label the group is 2 + 84 + 2 = 88, and the width is 8 + 30 + 12 + 88 + 12 +
        // 30 + 8 = 188.
        const int width =
            kPillPadX + kControl + kRowSpacing + groupWidth + kRowSpacing + kControl + kPillPadX;
        const int height = kPillPadY + kControl + kPillPadY;
        result.pill = QRect(kMarginSide, kMarginTop, width, height);
        int x = result.pill.left() + kPillPadX;
        const int y = result.pill.top() + kPillPadY;
        result.cancel = QRect(x, y, kControl, kControl);
        x += kControl + kRowSpacing + kGroupInset;
        if (!label.isEmpty()) {
            result.label = QRect(x, y, labelWidth, kControl);
            x += labelWidth + kLabelSpacing;
        }
        result.group = QRect(x, y, kGroupWidth, kControl);
        x += kGroupWidth + kGroupInset + kRowSpacing;
        result.finish = QRect(x, y, kControl, kControl);
        return result;
    }
    const QFont font = messageFont();
    const QFontMetrics metrics(font);
    result.lines = messageLines(model_.state().message, font, kMessageWidth);
    result.lineHeight = metrics.height();
    int textWidth = 0;
    for (const QString& line : result.lines) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line) + 1);
    }
    // Never wider than the wrap width of 180.
    textWidth = std::min(textWidth, kMessageWidth);
    // An empty message still reserves one line.
    const int textHeight =
        std::max<int>(1, static_cast<int>(result.lines.size())) * result.lineHeight;
    const int rowHeight = std::max(textHeight, kSymbolBox);
    const int width = kNoticePadX + kSymbolBox + kNoticeSpacing + textWidth + kNoticePadX;
    const int height = kNoticePadY + rowHeight + kNoticePadY;
    result.pill = QRect(kMarginSide, kMarginTop, width, height);
    // Centred in the row: two 16-high lines give a row of 32 and an offset of 8.
    result.symbol = QRect(result.pill.left() + kNoticePadX,
                          result.pill.top() + kNoticePadY + (rowHeight - kSymbolBox) / 2,
                          kSymbolBox, kSymbolBox);
    return result;
}

QSize IndicatorView::sizeHint() const {
    const QRect pill = layout().pill;
    if (pill.isEmpty()) {
        return {0, 0};
    }
    // A 188 × 44 pill gives a 248 × 92 widget.
    return {kMarginSide + pill.width() + kMarginSide, kMarginTop + pill.height() + kMarginBottom};
}

QRect IndicatorView::pillRect() const {
    return layout().pill;
}

void IndicatorView::setShadowed(bool shadowed) {
    shadowed_ = shadowed;
    if (shadowed_) {
        // The painted shadow reaches 12 + 17 = 29 below the pill, inside the 30 bottom margin, so
        // no mask is needed.
        clearMask();
    } else {
        const QRect pill = pillRect();
        QPainterPath capsule;
        capsule.addRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
        // Masks the widget to the pill's capsule, with a corner radius of half its height, cutting
        // away the margin.
        setMask(QRegion(capsule.toFillPolygon().toPolygon()));
    }
    update();
}

void IndicatorView::refresh() {
    const IndicatorState::Case state = model_.state().kind;
    const bool active =
        state == IndicatorState::Case::recording || state == IndicatorState::Case::processing;
    const Layout l = layout();
    cancel_->setVisible(active);
    finish_->setVisible(state == IndicatorState::Case::recording);
    finish_->setAccented(model_.accentFinish());
    waveform_->setVisible(state == IndicatorState::Case::recording);
    dots_->setVisible(state == IndicatorState::Case::processing);
    spinner_->setVisible(state == IndicatorState::Case::processing);
    if (active) {
        cancel_->setGeometry(l.cancel);
        finish_->setGeometry(l.finish);
        waveform_->setGeometry(l.group);
        dots_->setGeometry(l.group);
        // The spinner takes the finish slot, which is hidden while processing; the waveform and
        // dots share the group slot.
        spinner_->setGeometry(l.finish);
    }
    if (!shadowed_) {
        // The mask follows the pill, whose size changes with the state and label.
        setShadowed(false);
    }
    updateAnimation();
    update();
}

void IndicatorView::updateAnimation() {
    // Also called from the show and hide events, so the animation stops while the window is
    // hidden.
    waveform_->setAnimating(isVisible() && model_.state().kind == IndicatorState::Case::recording);
}

void IndicatorView::showEvent(QShowEvent*) {
    updateAnimation();
}

void IndicatorView::hideEvent(QHideEvent*) {
    updateAnimation();
}

void IndicatorView::resizeEvent(QResizeEvent*) {
    refresh();
}

void IndicatorView::paintEvent(QPaintEvent*) {
    const Layout l = layout();
    if (l.pill.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = l.pill;
    const qreal radius = pill.height() / 2;
    if (shadowed_) {
        // A soft shadow 12 below the pill, fading out over its 17-point radius.
        constexpr int kSteps = 9;
        painter.setPen(Qt::NoPen);
        // Nine rings, from spread 17 down to about 1.9, widest and faintest first. The last ring,
        // i = 1, gets 0.4 × 0.22 = 0.088 alpha, and the overlapping layers darken towards the
        // pill.
        for (int i = kSteps; i >= 1; --i) {
            const qreal spread = 17.0 * i / kSteps;
            QColor color = kPillShadow;
            color.setAlphaF(kPillShadow.alphaF() * 0.22f * static_cast<float>(kSteps - i + 1) /
                            kSteps);
            painter.setBrush(color);
            const QRectF blur = pill.translated(0, 12).adjusted(-spread, -spread, spread, spread);
            painter.drawRoundedRect(blur, radius + spread, radius + spread);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPillFill);
    painter.drawRoundedRect(pill, radius, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.08f), 1));
    // Inset half a pixel so the 1-pixel border lies on whole pixels inside the pill.
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);

    const IndicatorState& state = model_.state();
    // Only recording or processing with a label set gives a non-empty label rectangle.
    if (!l.label.isEmpty()) {
        painter.setPen(kForeground);
        painter.setFont(labelFont());
        painter.drawText(l.label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         model_.modeLabel());
    }
    if (state.kind == IndicatorState::Case::notice || state.kind == IndicatorState::Case::error) {
        const bool error = state.kind == IndicatorState::Case::error;
        SystemSymbols::paint(painter, l.symbol,
                             error ? u"exclamationmark.triangle.fill" : u"info.circle.fill", 15,
                             error ? kSystemYellow : QColor::fromRgbF(1, 1, 1, 0.7f));
        painter.setPen(kForeground);
        painter.setFont(messageFont());
        const int textHeight = static_cast<int>(l.lines.size()) * l.lineHeight;
        // The same vertical centring as layout(): the text block sits in a row of height max(text,
        // 16).
        int y = l.pill.top() + kNoticePadY + (std::max(textHeight, kSymbolBox) - textHeight) / 2;
        // right() is the last pixel inside, so +1 gives the symbol's right edge.
        const int x = l.symbol.right() + 1 + kNoticeSpacing;
        for (const QString& line : l.lines) {
            painter.drawText(QRect(x, y, kMessageWidth, l.lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
            y += l.lineHeight;
        }
    }
}

}  // namespace halvoro
