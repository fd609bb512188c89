#include "Support/AnswerPanelLayout.h"

#include <algorithm>

namespace halvoro::AnswerPanelLayout {

namespace {

double clampSide(double value, double lowest, double highest) {
    const double raised = value > lowest ? value : lowest;
    return raised < highest ? raised : highest;
}

}  // namespace

double contentScale(double width, double height) {
    const double ratio = std::min(height / defaultSize.height(), width / defaultSize.width());
    return clampSide(ratio, 1.0, maximumContentScale);
}

QSizeF clamped(double width, double height) {
    return {clampSide(width, minimumSize.width(), maximumSize.width()),
            clampSide(height, minimumSize.height(), maximumSize.height())};
}

}  // namespace halvoro::AnswerPanelLayout
