#pragma once

class QObject;

namespace halvoro {

// The session's accessibility switch (org.a11y.Status on the org.a11y.Bus service).
// Applications expose their text fields on the accessibility bus only while it is on.
// Blocking D-Bus calls, each on a connection of its own with a deadline of 2 s that
// covers connecting too; any thread.
namespace AccessibilityBusStatus {

// What the switch reads.
enum class Switch {
    on,  // accessibility or a screen reader is enabled
    off,
    // The session bus or the service answered with an error, or there is no session bus:
    // nothing here to read.
    missing,
    // No answer before the deadline: a session bus or a bus launcher that hangs, which says
    // nothing about the switch.
    unanswered,
};

// Whether asking to turn the switch on worked.
enum class Change {
    done,
    refused,  // an error answer, or no session bus
    unanswered,
};

Switch isEnabled();
// Connects the argument-less `slot` of `receiver` to the switches' change signal
// (org.freedesktop.DBus.Properties.PropertiesChanged); false when the bus refused.
bool watch(QObject* receiver, const char* slot);
// Turns accessibility on for the session.
Change enable();

}  // namespace AccessibilityBusStatus

}  // namespace halvoro
