#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace halvoro {

// How a text was put into the front application; the raw value is what the dictation
// log stores. `fail` ends a chain and names the case where no strategy landed.
enum class InjectionStrategyKind { keystroke, clipboardPaste, accessibilitySetValue, fail };

QString toRaw(InjectionStrategyKind kind);
std::optional<InjectionStrategyKind> parseInjectionStrategyKind(QStringView raw);

}  // namespace halvoro
