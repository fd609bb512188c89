#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "Injector/AXValueReading.h"
#include "Injector/ChangedHands.h"
#include "Injector/InjectionStrategyKind.h"
#include "Injector/LandingVerification.h"

namespace halvoro {

// What is left to do after a paste whose clipboard changed hands and whose field did not show
// the text.
enum class AfterChangedHands {
    type,    // no paste can bring the text any more: the next strategy types it
    landed,  // the field shows the text after all
    leave,   // a paste may still bring it, or the field cannot tell: nothing more is done
};

// The focused field as the decision reads it: the reading taken before the paste (none when
// the field could not be read then), and how to read it again.
struct ChangedHandsField {
    std::optional<AXValueReading::TextLength> before;
    std::function<std::optional<AXValueReading::TextLength>()> readLength;
    SpanReader readSpan;
    std::optional<QString> bundleID;
};

// How long the application is given, after the clipboard changed hands and after its own last
// read of ours, before its field is taken to show what the paste brought: twice the longest
// gap seen between a browser's two reads of one paste.
inline constexpr std::chrono::milliseconds kChangedHandsQuiet{1000};
// Reads of an unchanged field (or of the new owner's copy) that type the text.
inline constexpr int kChangedHandsQuietReads = 4;

// Decides, once the paste settled:
//  - Nobody fetched our text before the change, and the new owner is the application, nobody,
//    or another client whose text is not ours: whatever the application pastes now is not
//    ours, so the text is typed, readable field or not. A field that shows the new owner's
//    text holds that copy, even where it equals the user's earlier clipboard.
//  - The application fetched ours before the change, and the field can be read: it is read
//    `kChangedHandsQuietReads` times, `readDelayNs` apart, from `kChangedHandsQuiet` after
//    the later of the change and that fetch. The text is typed only when every read shows the
//    field as it was before the paste, or the new owner's text where ours would be, and one
//    more read just before typing still does. The text itself there: landed.
//  - Anything else (the new owner holds our text and the application never fetched it, an
//    owner that could not be read, a field that changes or shows other words, a field that
//    cannot be read after a fetch of ours): leave.
// `stop` during the wait or the reads: leave.
AfterChangedHands decideAfterChangedHands(const ChangedHands& change, const QString& text,
                                          const ChangedHandsField& field, std::uint64_t readDelayNs,
                                          std::stop_token stop);

}  // namespace halvoro
