// The paste's side of the clipboard: whether the application took what we wrote, and whether
// the user's earlier content may go back.
#include "Platform/X11Clipboard.h"

#include <QRegularExpression>

#include "Support/Text.h"

// Xlib last: its macros clash with Qt's names.
#include "Platform/X11ClipboardConnection.h"

namespace halvoro {

namespace {

// A clipboard manager's copy is read within this time, and no larger than this.
constexpr auto kCopyReadBound = std::chrono::milliseconds(1000);
constexpr qsizetype kCopyReadCap = qsizetype{16} * 1024 * 1024;

// Whitespace runs as one space, trimmed: managers that "clean" a copy trim it, and some
// fold its line breaks.
QString normalised(const QString& text) {
    static const QRegularExpression runs(QStringLiteral("\\s+"));
    return Text::trim(QString(text).replace(runs, QStringLiteral(" ")));
}

bool sameText(const QString& copy, const QString& pasted) {
    return copy == pasted || Text::trim(copy) == Text::trim(pasted) ||
           normalised(copy) == normalised(pasted);
}

}  // namespace

X11Clipboard::Watch X11Clipboard::watchFetches(std::int64_t write) {
    auto result = std::make_shared<Watch>();
    result->write = write;
    call([this, result](X11ClipboardConnection& c) {
        if (c.broken) {
            return;
        }
        // Requests that came before this point (a clipboard manager copying our content at
        // once) are handled first, so they do not count.
        c.drain();
        Window focus = None;
        int revert = 0;
        XGetInputFocus(c.display, &focus, &revert);
        *result = fetches_.watch(result->write,
                                 focus != None && focus != PointerRoot ? c.clientOf(focus) : 0);
    });
    return *result;
}

X11Clipboard::Fetched X11Clipboard::waitForFetch(const Watch& watch,
                                                 std::chrono::nanoseconds timeout,
                                                 std::stop_token stop) {
    return fetches_.waitForFetch(watch, timeout, std::move(stop));
}

void X11Clipboard::waitForQuiet(const Watch& watch, std::chrono::nanoseconds quiet,
                                std::chrono::nanoseconds cap, std::stop_token stop) {
    fetches_.waitForQuiet(watch, quiet, cap, std::move(stop));
}

bool X11Clipboard::waitForCopier(const Watch& watch, std::chrono::nanoseconds quiet,
                                 std::chrono::nanoseconds cap, std::stop_token stop) {
    return fetches_.waitForCopier(watch, quiet, cap, std::move(stop));
}

X11Clipboard::Handover X11Clipboard::handover(const Watch& watch) {
    return fetches_.handover(watch);
}

void X11Clipboard::restoreUnlessTaken(const Watch& watch, Formats earlier, QString pasted,
                                      std::function<void(Restored)> done) {
    post([this, watch, earlier = std::move(earlier), pasted = std::move(pasted),
          done = std::move(done)](X11ClipboardConnection& c) {
        if (c.broken) {
            done(Restored::failed);
            return;
        }
        c.drain();
        const auto putBack = [&](Restored how) {
            done(c.own(earlier, c.serverTime()) ? how : Restored::failed);
        };
        // Who owns the clipboard is the server's word, not what we last made of its events.
        const Window owner = XGetSelectionOwner(c.display, c.clipboard);
        if (owner == c.window) {
            // Each write of ours moves the count, and nobody else's can make us the owner:
            // the same count is the paste's write still there.
            if (c.changes == watch.write) {
                putBack(Restored::putBack);
            } else {
                done(Restored::takenWithOther);  // a later write of ours
            }
            return;
        }
        if (owner == None) {
            done(Restored::emptied);
            return;
        }
        // The new owner's text, also the focused application's: the paste's chain compares it
        // with what the field shows.
        const auto copy =
            c.convert(c.utf8, std::chrono::steady_clock::now() + kCopyReadBound, kCopyReadCap);
        const bool read = copy.status == X11ClipboardConnection::Converted::ok &&
                          copy.format == 8 && XGetSelectionOwner(c.display, c.clipboard) == owner;
        const std::optional<QString> text =
            read ? std::optional(QString::fromUtf8(copy.data)) : std::nullopt;
        fetches_.recordOwnerText(watch.write, text);
        if (watch.client != 0 && c.clientOf(owner) == watch.client) {
            done(Restored::takenByFocused);
            return;
        }
        if (!text) {
            done(Restored::takenUnreadable);
            return;
        }
        if (sameText(*text, pasted)) {
            fetches_.recordCopier(c.clientOf(owner));
            putBack(Restored::putBackOverCopy);
        } else {
            done(Restored::takenWithOther);
        }
    });
}

}  // namespace halvoro
