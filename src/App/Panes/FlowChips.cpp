/*
 * Lays chips out left to right in one fixed-height row.
 */
#include "App/Panes/FlowChips.h"

#include <QHBoxLayout>

namespace halvoro {

FlowChips::FlowChips(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(8);
    row_->addStretch(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void FlowChips::addChip(QWidget* chip) {
    // Goes in just before the trailing stretch, the layout's last item, so chips stay packed at
    // the left in the order added.
    row_->insertWidget(row_->count() - 1, chip, 0, Qt::AlignVCenter);
}

}  // namespace halvoro
