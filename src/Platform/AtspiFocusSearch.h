#pragma once

#include <cstdint>
#include <optional>

#include "Platform/AtspiConnection.h"
#include "Platform/AtspiFocusTracker.h"

namespace halvoro {

// Finds the field that has the focus: where the focus events point, or by a search of the
// active window. Both go down to the deepest focused text that holds the caret.
class AtspiFocusSearch {
  public:
    using Ref = AtspiConnection::Ref;

    AtspiFocusSearch(AtspiConnection& connection, AtspiFocusTracker& focus)
        : connection_(connection), focus_(focus) {}

    struct Found {
        Ref focused;  // the object that carries FOCUSED
        Ref field;    // the text inside it that holds the caret
    };

    // The focused field of the process `pid` (any) whose front window is `window` (an
    // opaque key; none when unknown); none with `status` set when the search could not be
    // made, none with it 0 when nothing has the focus.
    std::optional<Found> find(std::optional<std::int64_t> pid, std::optional<std::uint64_t> window,
                              int& status);

  private:
    std::optional<Found> search(std::optional<std::int64_t> pid, int& status);
    std::optional<Found> below(const Ref& node, int depth);
    std::optional<Ref> fieldIn(const Ref& node, int depth, int hops = 0);
    bool embeddedOnly(const Ref& node);
    std::optional<Ref> caretHolder(const Ref& node);

    AtspiConnection& connection_;
    AtspiFocusTracker& focus_;
};

}  // namespace halvoro
