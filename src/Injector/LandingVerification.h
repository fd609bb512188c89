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

// The check on lengths from AXValueReading::focusedLength(), for a text typed or pasted at
// the caret: no whole text is read, so a large document costs no more than a short field.
// Both readings come from the same read path, in the application's own unit.
//  - An unread length, a container of embedded objects, or readings of two different
//    objects: undetectable.
//  - With a selection before, the text replaces it: landed when the length is
//    before - selection + the text's length (in code points or UTF-16 units, whichever the
//    application counts) and the caret, where known, sits right after the text.
//  - Without one, any growth lands.
//  - `failed` means "no sign of the text yet": the field is as it was, or part-way through
//    the replacement. Any other change (shorter, the caret elsewhere, longer than the
//    replacement gives) is undetectable at once.
InjectionOutcome verifyGrowth(const QString& text,
                              const std::optional<AXValueReading::TextLength>& before,
                              const std::optional<AXValueReading::TextLength>& after,
                              const std::optional<QString>& bundleID,
                              InjectionStrategyKind strategy);

InjectionOutcome verifyReplacement(const QString& text, std::int64_t replacedLength,
                                   const QString& before, const QString& after,
                                   const std::optional<QString>& bundleID);

// A missing bundle id as log lines and debug details show it.
QString bundleOrPlaceholder(const std::optional<QString>& bundleID);

}  // namespace halvoro
