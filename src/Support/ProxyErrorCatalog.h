#pragma once

#include <QString>

namespace halvoro::ProxyErrorCatalog {

// The user sentence for a backend error code: the localized catalogue text for a
// known code (exact, case-sensitive), otherwise `fallback` unchanged.
QString message(const QString& code, const QString& fallback);

}  // namespace halvoro::ProxyErrorCatalog
