#pragma once

namespace halvoro {

// The answer of an activation to one key event.
enum class ActivationCommand { start, stop, none };

}  // namespace halvoro
