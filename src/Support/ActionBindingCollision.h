#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <vector>

#include "Support/ActionBinding.h"

namespace halvoro::ActionBindingCollision {

// Ids of every enabled binding that shares its key with another enabled binding (the
// first of each group included). Disabled bindings never collide.
QSet<QString> collidingIDs(const std::vector<ActionBinding>& bindings);

// Same length and order; the first enabled binding on each key keeps it and every later
// enabled binding on that key is disabled.
std::vector<ActionBinding> repair(const std::vector<ActionBinding>& bindings);

// Binding id → warning shown beside its row in the shortcuts settings: a collision, or
// else the Fn / Globe caveat. Disabled bindings get nothing.
QMap<QString, QString> issues(const std::vector<ActionBinding>& bindings);

}  // namespace halvoro::ActionBindingCollision
