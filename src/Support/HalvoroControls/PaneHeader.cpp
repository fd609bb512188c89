/*
 * Builds a pane's title block. The optional eyebrow, the title and the optional subtitle are
 * stacked in a column widget, and that column is set beside an optional trailing widget in a row.
 * The getters hand back the pointers kept here, and eyebrow_ and subtitle_ stay null when their
 * text is absent.
 */
#include "Support/HalvoroControls/PaneHeader.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/Eyebrow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

PaneHeader::PaneHeader(const std::optional<QString>& eyebrow, const QString& title,
                       const std::optional<QString>& subtitle, QWidget* trailing, QWidget* parent)
    : QWidget(parent),
      title_(new KitText(title, KitFonts::tracked(KitFonts::system(30, QFont::Bold), -0.5),
                         &HalvoroTheme::ink, KitText::Mode::wrapping)),
      trailing_(trailing) {
    // A widget, not a nested layout, so the aligned block keeps its height for its width.
    auto* titles = new QWidget;
    auto* block = new QVBoxLayout(titles);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(3);
    // An empty optional adds no widget, so the column holds two or three texts.
    if (eyebrow) {
        eyebrow_ = new Eyebrow(*eyebrow);
        block->addWidget(eyebrow_);
    }
    block->addWidget(title_);
    if (subtitle) {
        subtitle_ = new KitText(*subtitle, KitFonts::system(15), &HalvoroTheme::inkMuted,
                                KitText::Mode::wrapping);
        block->addWidget(subtitle_);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Stretch 1 gives the titles all the width the spacer and trailing widget leave, so a long
    // title wraps instead of pushing the accessory out.
    row->addWidget(titles, 1, Qt::AlignVCenter);
    row->addItem(new QSpacerItem(8, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // Without a trailing widget the row ends at the spacer.
    if (trailing_ != nullptr) {
        row->addWidget(trailing_, 0, Qt::AlignVCenter);
    }
}

}  // namespace halvoro
