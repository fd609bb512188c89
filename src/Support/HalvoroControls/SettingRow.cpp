#include "Support/HalvoroControls/SettingRow.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

SettingRow::SettingRow(const QString& label, const std::optional<QString>& sub, QWidget* trailing,
                       QWidget* parent)
    : QWidget(parent),
      label_(new KitText(label, KitFonts::system(15.5, QFont::DemiBold), &HalvoroTheme::rowLabel,
                         KitText::Mode::wrapping)),
      trailing_(trailing) {
    // A widget, not a nested layout: an aligned widget keeps its height for its width, so
    // the block is centred on a taller control and a long sub-line still wraps.
    auto* labels = new QWidget;
    auto* block = new QVBoxLayout(labels);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(2);
    block->addWidget(label_);
    if (sub) {
        sub_ = new KitText(*sub, KitFonts::system(14), &HalvoroTheme::inkFaint,
                           KitText::Mode::wrapping);
        block->addWidget(sub_);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 9, 0, 9);
    row->setSpacing(12);
    row->addWidget(labels, 1, Qt::AlignVCenter);
    row->addItem(new QSpacerItem(8, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    if (trailing_ != nullptr) {
        row->addWidget(trailing_, 0, Qt::AlignVCenter);
        if (trailing_->accessibleName().isEmpty()) {
            trailing_->setAccessibleName(label);
        }
    }
}

}  // namespace halvoro
