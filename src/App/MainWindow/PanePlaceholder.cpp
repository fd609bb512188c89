/*
 * Shows a centred title over a muted "Coming in a later phase." note, held between two equal
 * stretches and painted on the theme's canvas colour. `title()` reads the text back from the title
 * label, and the model pointer is only stored, for whoever swaps this pane in.
 */
#include "App/MainWindow/PanePlaceholder.h"

#include <QPainter>
#include <QVBoxLayout>

#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

PanePlaceholder::PanePlaceholder(const QString& title, QObject* model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("panePlaceholder"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addStretch(1);
    title_ = new KitText(title, KitFonts::system(26, QFont::DemiBold), &HalvoroTheme::ink,
                         KitText::Mode::oneLine, this);
    auto* note = new KitText(tr("Coming in a later phase."), KitFonts::system(13),
                             &HalvoroTheme::inkMuted, KitText::Mode::oneLine, this);
    layout->addWidget(title_, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

QString PanePlaceholder::title() const {
    return title_->text();
}

void PanePlaceholder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget fills its whole rect on every paint, so the canvas colour covers the area and the
    // parent's background never shows through.
    painter.fillRect(rect(), HalvoroTheme::canvas());
}

}  // namespace halvoro
