#include "Support/HalvoroControls/PaneScaffold.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/DropShadow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

namespace {

// The scrolling page. Its height is its height at the width it is given: a wrapping text
// asks, as its least size, for the height it needs at its least width, and the scroll area
// would make the page that tall, to scroll past the end of the content.
class Page final : public QWidget {
  public:
    QSize minimumSizeHint() const override {
        const QSize least = QWidget::minimumSizeHint();
        return layout() != nullptr && layout()->hasHeightForWidth() ? QSize(least.width(), 0)
                                                                    : least;
    }
};

}  // namespace

PaneScaffold::PaneScaffold(QWidget* header, QWidget* content, QWidget* parent)
    : QWidget(parent), scroll_(new QScrollArea(this)), header_(header), content_(content) {
    setPalette(KitPalette::light());
    setAutoFillBackground(false);

    auto* page = new Page;
    DropShadow::markHost(page);  // the canvas shows through it: shadows fall on the page
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(26, 22, 26, 30);
    stack->setSpacing(16);

    scroll_->setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: Tab walks the controls, and the scroll area brings each
    // focused control into view.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    // Handed over empty: setWidget sizes the page for the not-yet-sized viewport, which with
    // the texts inside would wrap and measure every one of them at a width never shown. The
    // page is laid out once the pane has its real size.
    scroll_->setWidget(page);
    // Every text on the page can be selected and copied, texts added later too: each one
    // looks for this mark when it is shown.
    page->setProperty(KitText::selectableTextsMark, true);
    page->setAutoFillBackground(false);  // setWidget turned it on; the canvas is ours
    stack->addWidget(header_);
    stack->addWidget(content_);
    stack->addStretch();

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll_);
}

void PaneScaffold::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvoroTheme::canvas());
}

}  // namespace halvoro
