#pragma once

#include <QString>
#include <QStringView>

#include "Support/ActionKind.h"

namespace halvoro {

// The recording indicator's label for a running action. A translate label names the
// target language (its English name, or the trimmed code when the catalogue lacks it).
QString indicatorLabel(ActionKind action, QStringView translationTarget);

}  // namespace halvoro
