#pragma once

namespace halvoro {

// What the selection demo teaches: rewriting a selected draft, or asking about a selected
// term.
enum class SelectionDemoKind { rewrite, explain };

}  // namespace halvoro
