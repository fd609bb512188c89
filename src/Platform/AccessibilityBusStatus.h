#pragma once

#include <optional>

class QObject;

namespace halvoro {

// The session's accessibility switch (org.a11y.Status on the org.a11y.Bus service).
// Applications expose their text fields on the accessibility bus only while it is on.
// Blocking D-Bus calls, each on a connection of its own with a deadline of 2 s that
// covers connecting too; any thread.
namespace AccessibilityBusStatus {

// True when accessibility or a screen reader is enabled; none when the bus service does
// not answer.
std::optional<bool> isEnabled();
// Connects the argument-less `slot` of `receiver` to the switches' change signal
// (org.freedesktop.DBus.Properties.PropertiesChanged); false when the bus refused.
bool watch(QObject* receiver, const char* slot);
// Turns accessibility on for the session; false when the service refused or is missing.
bool enable();

}  // namespace AccessibilityBusStatus

}  // namespace halvoro
