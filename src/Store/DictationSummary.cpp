/*
 * Turns landed over total into a rounded whole percent: 2 of 3 is 66.67, which llround makes 67.
 */
#include "Store/DictationSummary.h"

#include <cmath>

namespace halvoro {

std::int64_t DictationSummary::landedPercent() const {
    if (total < 1) {
        return 0;
    }
    const double share = static_cast<double>(landed) / static_cast<double>(total);
    return static_cast<std::int64_t>(std::llround(share * 100.0));
}

}  // namespace halvoro
