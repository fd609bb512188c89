#pragma once

// Reading another process's widgets over the accessibility bus, for the desktop tests.
#include <atspi/atspi.h>

#include <QString>
#include <functional>
#include <memory>

namespace halvoro::test {

struct AtspiUnref {
    void operator()(AtspiAccessible* node) const { g_object_unref(node); }
};
using Node = std::unique_ptr<AtspiAccessible, AtspiUnref>;

inline QString nameOf(AtspiAccessible* node) {
    gchar* name = atspi_accessible_get_name(node, nullptr);
    QString text = QString::fromUtf8(name ? name : "");
    g_free(name);
    return text;
}

inline bool hasState(AtspiAccessible* node, AtspiStateType state) {
    AtspiStateSet* states = atspi_accessible_get_state_set(node);
    const bool result = states && atspi_state_set_contains(states, state);
    if (states) {
        g_object_unref(states);
    }
    return result;
}

// The first showing node below `node` (depth first) whose role and name match.
inline Node find(AtspiAccessible* node, AtspiRole role,
                 const std::function<bool(const QString&)>& name, int depth = 0) {
    if (node == nullptr || depth > 40 || (depth > 1 && !hasState(node, ATSPI_STATE_SHOWING))) {
        return nullptr;
    }
    if (atspi_accessible_get_role(node, nullptr) == role && name(nameOf(node))) {
        return Node(static_cast<AtspiAccessible*>(g_object_ref(node)));
    }
    const gint children = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < children; ++i) {
        Node child(atspi_accessible_get_child_at_index(node, i, nullptr));
        if (Node match = find(child.get(), role, name, depth + 1)) {
            return match;
        }
    }
    return nullptr;
}

inline Node find(AtspiAccessible* node, AtspiRole role, const QString& name) {
    return find(node, role, [&name](const QString& candidate) { return candidate == name; });
}

// The showing nodes below `node` as "role: name" lines, for a failure message.
inline QString describe(AtspiAccessible* node, int depth = 0) {
    if (node == nullptr || depth > 40 || (depth > 1 && !hasState(node, ATSPI_STATE_SHOWING))) {
        return {};
    }
    gchar* role = atspi_accessible_get_role_name(node, nullptr);
    QString text =
        QString(depth, ' ') + QString::fromUtf8(role ? role : "") + ": " + nameOf(node) + '\n';
    g_free(role);
    const gint children = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < children; ++i) {
        Node child(atspi_accessible_get_child_at_index(node, i, nullptr));
        text += describe(child.get(), depth + 1);
    }
    return text;
}

// The application of process `pid` on the accessibility bus (named `name` when one is
// given), its tree read afresh at every query: panes switch under the same window.
inline Node findApplication(qint64 pid, const QString& name = {}) {
    Node desktop(atspi_get_desktop(0));
    const gint count = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (gint i = 0; i < count; ++i) {
        Node app(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
        if (app && (name.isEmpty() || nameOf(app.get()) == name) &&
            atspi_accessible_get_process_id(app.get(), nullptr) == static_cast<guint>(pid)) {
            atspi_accessible_set_cache_mask(app.get(), ATSPI_CACHE_NONE);
            return app;
        }
    }
    return nullptr;
}

}  // namespace halvoro::test
