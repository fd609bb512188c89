/*
 * Names the interfaces, root path and bus daemon the reader addresses, and the state bits it
 * tests. Being inline, each string is one object shared by every file that includes this header.
 */
#pragma once

// The names and state bits of the accessibility bus's protocol that the reader uses.
#include <dbus/dbus.h>

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace halvoro::atspi {

inline const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
inline const QString kText = QStringLiteral("org.a11y.atspi.Text");
inline const QString kEditableText = QStringLiteral("org.a11y.atspi.EditableText");
inline const QString kHypertext = QStringLiteral("org.a11y.atspi.Hypertext");
inline const QString kHyperlink = QStringLiteral("org.a11y.atspi.Hyperlink");
inline const QString kApplication = QStringLiteral("org.a11y.atspi.Application");
inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
inline const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
inline const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
inline const QString kDaemon = QStringLiteral(DBUS_SERVICE_DBUS);

// Bits of the state set (two 32-bit words).
constexpr int kStateActive = 1;
constexpr int kStateFocused = 12;
constexpr int kStateShowing = 25;
constexpr int kStateVisible = 30;

inline bool has(const std::optional<std::vector<std::uint32_t>>& states, int state) {
    // The bit sits in word state/32 at position state%32: kStateVisible is word 0, bit 30, and a
    // state of 33 would be word 1, bit 1. A missing or too-short set reads as not set.
    const auto word = static_cast<std::size_t>(state / 32);
    return states && word < states->size() && ((*states)[word] & (1u << (state % 32))) != 0;
}

}  // namespace halvoro::atspi
