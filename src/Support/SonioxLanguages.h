#pragma once

#include <QSet>
#include <QString>

namespace halvoro::SonioxLanguages {

// The language codes the recognition provider accepts (exact, case-sensitive).
// Reference data: nothing in the app consults it today.
const QSet<QString>& codes();

}  // namespace halvoro::SonioxLanguages
