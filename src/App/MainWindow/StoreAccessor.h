#pragma once

#include <functional>
#include <memory>

namespace halvoro {

class LocalStore;

// The local store as it stands now: nothing until it has opened (or when it failed to).
// Called on the main thread; must not block.
using StoreAccessor = std::function<std::shared_ptr<LocalStore>()>;

}  // namespace halvoro
