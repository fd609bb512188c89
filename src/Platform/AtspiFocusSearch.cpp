/*
 * Finds the focused text field: first through the objects the tracker remembers from focus events,
 * then, unless the tracker has marked this front window unreadable, by walking the registry's
 * applications and their windows depth first. fieldIn turns a focused object into the text that
 * holds the caret, following a hypertext made only of embedded objects through caretHolder. The
 * walks check connection_.spent() between questions, so a use's deadline and message budget can
 * cut a search short. A field found is remembered for the next read, and a search that ends with
 * status 0 marks the window unreadable.
 */
#include "Platform/AtspiFocusSearch.h"

#include <vector>

#include "Platform/AtspiProtocol.h"

namespace halvoro {

using namespace atspi;

namespace {

// below gives up past depth 64, counted from 0 at a window, so a very deep or looping tree cannot
// recurse without end.
constexpr int kMaxDepth = 64;
// fieldIn follows embedded objects at most 8 times; at the ninth the node is returned as the field
// itself.
constexpr int kMaxEmbeddedHops = 8;

// Only service and path are compared, so a link whose object is the hypertext itself is not
// followed back into it.
bool sameRef(const AtspiConnection::Ref& a, const AtspiConnection::Ref& b) {
    return a.service == b.service && a.path == b.path;
}

}  // namespace

std::optional<AtspiFocusSearch::Found> AtspiFocusSearch::find(std::optional<std::int64_t> pid,
                                                              std::optional<std::uint64_t> window,
                                                              int& status) {
    // Remembered objects come most recent first; one no longer FOCUSED is dropped from the
    // tracker, while one still focused but holding no field is kept and the next is tried.
    for (const Ref& remembered : focus_.remembered(pid)) {
        if (!has(connection_.states(remembered), kStateFocused)) {
            focus_.forget(remembered);
            continue;
        }
        if (auto field = fieldIn(remembered, 0)) {
            return Found{remembered, *field};
        }
    }
    // Returns none without touching `status`, so the caller sees "nothing has the focus".
    if (focus_.knownUnreadable(pid, window)) {
        return std::nullopt;
    }
    auto found = search(pid, status);
    if (found) {
        focus_.remember(found->focused);
    } else if (status == 0) {
        focus_.unreadable(pid, window);
    }
    return found;
}

std::optional<AtspiFocusSearch::Found> AtspiFocusSearch::search(std::optional<std::int64_t> pid,
                                                                int& status) {
    const AtspiConnection::Answer listed =
        connection_.ask({kRegistry, kRootPath}, kAccessible, QStringLiteral("GetChildren"));
    const auto listedApps = listed.ok() ? listed.reply.references(4096) : std::nullopt;
    if (!listedApps) {
        // An answer that is not a list of references counts as a failure too, with -1 when the bus
        // reported no error.
        status = listed.status != 0 ? listed.status : -1;
        return std::nullopt;
    }
    std::vector<Ref> apps = *listedApps;
    if (pid) {
        // processOf yields an error for a name it cannot resolve, and an error never equals a pid,
        // so such applications are dropped.
        std::erase_if(apps,
                      [&](const Ref& app) { return connection_.processOf(app.service) != *pid; });
    }
    // Each application's windows, read once: a hung one is not asked twice.
    std::vector<std::vector<Ref>> windows;
    for (const Ref& app : apps) {
        windows.push_back(connection_.children(app).value_or(std::vector<Ref>{}));
    }
    // Active windows first; then, for a front application that marks none, any window.
    for (const bool activeOnly : {true, false}) {
        for (const auto& appWindows : windows) {
            for (const Ref& window : appWindows) {
                const auto states = connection_.states(window);
                if (!states || (activeOnly && !has(states, kStateActive))) {
                    continue;
                }
                // A focused window with no field is still walked below, where a focused descendant
                // may hold the text.
                if (has(states, kStateFocused)) {
                    if (auto field = fieldIn(window, 0)) {
                        return Found{window, *field};
                    }
                }
                if (auto found = below(window, 0)) {
                    return found;
                }
                if (connection_.spent()) {
                    return std::nullopt;
                }
            }
        }
    }
    return std::nullopt;
}

// Depth first through visible objects (GTK 4 marks only the frame SHOWING); a focused
// object is looked into, and left for its siblings when it holds no text.
std::optional<AtspiFocusSearch::Found> AtspiFocusSearch::below(const Ref& node, int depth) {
    if (depth > kMaxDepth) {
        return std::nullopt;
    }
    const auto children = connection_.children(node);
    if (!children) {
        return std::nullopt;
    }
    for (const Ref& child : *children) {
        if (connection_.spent()) {
            return std::nullopt;
        }
        const auto states = connection_.states(child);
        if (has(states, kStateFocused)) {
            if (auto field = fieldIn(child, depth + 1)) {
                return Found{child, *field};
            }
        } else if (has(states, kStateVisible) || has(states, kStateShowing)) {
            if (auto found = below(child, depth + 1)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// The text that holds the caret in the focused `node`: itself, the embedded object its text
// stands for, or a focused text below it.
std::optional<AtspiFocusSearch::Ref> AtspiFocusSearch::fieldIn(const Ref& node, int depth,
                                                               int hops) {
    // A focused object that is not a text is searched below at the same depth; only the inner
    // field is kept, not the inner focused object.
    if (!connection_.implements(node, kText)) {
        auto found = below(node, depth);
        return found ? std::optional<Ref>(found->field) : std::nullopt;
    }
    // When no caret holder is found the hypertext is not returned itself: a text of embedded
    // objects is not a field.
    if (hops < kMaxEmbeddedHops && connection_.implements(node, kHypertext) && embeddedOnly(node)) {
        if (auto embedded = caretHolder(node)) {
            return fieldIn(*embedded, depth + 1, hops + 1);
        }
        return std::nullopt;
    }
    return node;
}

bool AtspiFocusSearch::embeddedOnly(const Ref& node) {
    const auto count = connection_.intProperty(node, kText, QStringLiteral("CharacterCount"));
    // A missing CharacterCount counts as a real text.
    return count && connection_.embeddedObjectsOnly(node, *count);
}

// The embedded object at the caret, through the hypertext's link there; failing that, a
// child that is focused or holds a caret.
std::optional<AtspiFocusSearch::Ref> AtspiFocusSearch::caretHolder(const Ref& node) {
    const auto caret = connection_.intProperty(node, kText, QStringLiteral("CaretOffset"));
    // A caret of -1 means no caret here, so the link lookup is skipped and the children are tried.
    if (caret && *caret >= 0) {
        const AtspiConnection::Answer index =
            connection_.ask(node, kHypertext, QStringLiteral("GetLinkIndex"),
                            [&](BusMessage& m) { m.add(*caret); });
        const auto linkIndex = index.ok() ? index.reply.int32() : std::nullopt;
        if (linkIndex && *linkIndex >= 0) {
            const AtspiConnection::Answer link =
                connection_.ask(node, kHypertext, QStringLiteral("GetLink"),
                                [&](BusMessage& m) { m.add(*linkIndex); });
            if (auto hyperlink = link.ok() ? link.reply.reference() : std::nullopt) {
                // A reference with an empty service names an object of the same application, so
                // the node's service is filled in.
                if (hyperlink->service.isEmpty()) {
                    hyperlink->service = node.service;
                }
                const AtspiConnection::Answer object =
                    connection_.ask(*hyperlink, kHyperlink, QStringLiteral("GetObject"),
                                    [](BusMessage& m) { m.add(std::int32_t{0}); });
                if (auto target = object.ok() ? object.reply.reference() : std::nullopt) {
                    if (target->service.isEmpty()) {
                        target->service = node.service;
                    }
                    if (!sameRef(*target, node)) {
                        return target;
                    }
                }
            }
        }
    }
    // Fallback: the first focused child wins at once; otherwise the first text child with a caret
    // at 0 or beyond.
    const auto children = connection_.children(node);
    if (!children) {
        return std::nullopt;
    }
    std::optional<Ref> withCaret;
    for (const Ref& child : *children) {
        if (connection_.spent()) {
            break;
        }
        if (has(connection_.states(child), kStateFocused)) {
            return child;
        }
        if (!withCaret && connection_.implements(child, kText)) {
            const auto offset =
                connection_.intProperty(child, kText, QStringLiteral("CaretOffset"));
            if (offset && *offset >= 0) {
                withCaret = child;
            }
        }
    }
    return withCaret;
}

}  // namespace halvoro
