#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "Injector/AXValueReading.h"
#include "Injector/InjectionOutcome.h"
#include "Injector/InjectionStrategyKind.h"

namespace halvoro {

// Applications where a paste counts as landed even when the focused value did not grow
// (terminal emulators, whose accessible text does not reliably follow their input).
const QStringList& pasteTrustedBundleIDs();

// Whether a read value is a text field's own text. An element whose text is nothing but
// embedded objects (a browser's document around the focused text area) is a container:
// its text never follows what is typed into the field inside it.
bool isFieldText(const QString& value);

// Decides from the focused value before and after an attempt whether `text` landed.
// Lengths are in grapheme clusters. With a replaced length the replacement check runs.
// A value that is not a field's text is as unreadable as an absent one.
InjectionOutcome verifyLanding(const QString& text, const std::optional<QString>& before,
                               const std::optional<QString>& after,
                               const std::optional<QString>& bundleID,
                               InjectionStrategyKind strategy,
                               std::optional<std::int64_t> replacedLength);

// The growth check on lengths from AXValueReading::focusedLength(), for a text inserted at
// the caret: any growth counts as landed. Both lengths come from the same read path, so
// they are in the application's own unit; "grew" needs no more than that. An unread length
// or a container of embedded objects is undetectable.
InjectionOutcome verifyGrowth(const std::optional<AXValueReading::TextLength>& before,
                              const std::optional<AXValueReading::TextLength>& after,
                              const std::optional<QString>& bundleID,
                              InjectionStrategyKind strategy);

InjectionOutcome verifyReplacement(const QString& text, std::int64_t replacedLength,
                                   const QString& before, const QString& after,
                                   const std::optional<QString>& bundleID);

// A missing bundle id as log lines and debug details show it.
QString bundleOrPlaceholder(const std::optional<QString>& bundleID);

}  // namespace halvoro
