/*
 * Turns a flags word into hotkey events. The constructor makes one ModifierKeyDetector per key, in
 * the given order. process runs each of them on the same word and collects an event for every one
 * whose bit changed, in that order.
 */
#include "HotkeyMgr/MultiKeyDetector.h"

namespace halvoro {

MultiKeyDetector::MultiKeyDetector(const std::vector<Key>& keys) {
    detectors.reserve(keys.size());
    for (const auto& [action, mask] : keys) {
        detectors.emplace_back(action, ModifierKeyDetector(mask));
    }
}

std::vector<MultiKeyDetector::Event> MultiKeyDetector::process(std::uint64_t flags,
                                                               double timestamp) {
    std::vector<Event> events;
    for (auto& [action, detector] : detectors) {
        // Masks 0x1 and 0x2 both up, then flags 0x3: two down events, both at `timestamp`.
        switch (detector.process(flags)) {
            case ModifierKeyDetector::Transition::pressed:
                events.emplace_back(action, HotkeyEvent::hotkeyDown(timestamp));
                break;
            case ModifierKeyDetector::Transition::released:
                events.emplace_back(action, HotkeyEvent::hotkeyUp(timestamp));
                break;
            case ModifierKeyDetector::Transition::none:
                break;
        }
    }
    return events;
}

}  // namespace halvoro
