#pragma once

#include <QString>
#include <optional>

namespace halvoro {

// What the backend declares its answer to be in a "meta" event; raw values are the case
// names.
enum class AssistDisposition { replace, answer };

QString toRaw(AssistDisposition disposition);
std::optional<AssistDisposition> parseAssistDisposition(QStringView raw);

}  // namespace halvoro
