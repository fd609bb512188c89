/*
 * Keeps the process's own X11 connection to the CLIPBOARD selection, both as owner and as reader.
 * `own` stores each offered format by target atom and takes ownership. Every event goes through
 * `handle`, whether `drain` or `waitFor` reads it. Requests are answered by `answer`, `provide`
 * and `provideMultiple`; content too large for one property goes as an incremental transfer that
 * `continueTransfer` feeds and `expireTransfers` ends. `convert` reads another owner's content
 * within a deadline and a byte budget. `changes` and the fetch log record every change of owner
 * and every completed fetch, under the write number current when the data was sent.
 */
#include "Platform/X11ClipboardConnection.h"

#include "Platform/X11FetchLog.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <climits>

namespace halvoro {

namespace {

// Bytes per unit of a property's data as Xlib holds it: format 32 comes as longs.
qsizetype unitBytes(int format) {
    // On a 64-bit Xlib, format 32 gives 8 bytes per unit, format 16 gives 2 and format 8 gives 1.
    return format == 32 ? static_cast<qsizetype>(sizeof(long)) : format / 8;
}

// The server's clock is 32 bits of milliseconds and wraps; CurrentTime is no time.
bool earlier(Time a, Time b) {
    // Subtracting in 32 bits and reading the result as signed survives the wrap. For a = 5, b = 10
    // the result is -5, so a is earlier. For a = 0x10, b = 0xFFFFFFF0 the result is +0x20, so a,
    // taken just after the wrap, is later.
    return a != CurrentTime && b != CurrentTime &&
           static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                     static_cast<std::uint32_t>(b)) < 0;
}

}  // namespace

Atom X11ClipboardConnection::atom(const QString& name) const {
    // With only_if_exists False an unknown name is created rather than answered with None; each
    // call is a round trip.
    return XInternAtom(display, name.toUtf8().constData(), False);
}

QString X11ClipboardConnection::name(Atom a) const {
    // When the server cannot name the atom, the answer is an empty string.
    char* raw = XGetAtomName(display, a);
    if (!raw) {
        return {};
    }
    QString result = QString::fromUtf8(raw);
    XFree(raw);
    return result;
}

// Replaces the stored content even when taking ownership then fails, in which case nothing is
// kept.
bool X11ClipboardConnection::own(const Formats& formats, Time time) {
    if (broken) {
        return false;
    }
    content.clear();
    for (const auto& [name, data] : formats) {
        const Atom target = atom(name);
        const bool sized = data.format == 16 || data.format == 32;
        const int format = sized ? data.format : 8;
        QByteArray bytes = data.bytes;
        // Drops a trailing partial unit. Format 32 with 13 bytes and 8-byte longs keeps 8 bytes;
        // format 16 with 5 bytes keeps 4.
        bytes.truncate(bytes.size() - bytes.size() % unitBytes(format));
        content.emplace(target, Owned{std::move(bytes),
                                      data.type.isEmpty() ? target : atom(data.type), format});
    }
    // Transfers already under way go on with what they were sending.
    XSetSelectionOwner(display, clipboard, window, time);
    // The server silently ignores an ownership request whose time is older than the selection's
    // last change, so the result is asked of the server.
    owned = XGetSelectionOwner(display, clipboard) == window;
    if (!owned) {
        content.clear();
        return false;
    }
    // Requests and clears stamped before this time concern an earlier ownership and are ignored.
    ownedSince = time;
    ++changes;
    fetchLog->recordChanges(changes);
    return true;
}

// The inverse of `own`: a type equal to its target comes back empty, as `own` reads an empty type.
// Each atom name costs a round trip.
X11ClipboardConnection::Formats X11ClipboardConnection::ownedFormats() const {
    Formats formats;
    for (const auto& [target, entry] : content) {
        formats.emplace(
            name(target),
            ClipboardData(entry.data, entry.type == target ? QString() : name(entry.type),
                          entry.format));
    }
    return formats;
}

void X11ClipboardConnection::handle(XEvent& event) {
    // XFixes event numbers are offset by the extension's base, so they cannot be `switch` cases
    // and are checked first.
    if (event.type == fixesEventBase + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        // Our own writes are counted when they are made; the server's notices only count.
        if (notify.selection == clipboard && notify.owner != window && !notify.send_event) {
            ++changes;
            fetchLog->recordChanges(changes);
        }
        return;
    }
    switch (event.type) {
        case SelectionRequest:
            answer(event.xselectionrequest);
            break;
        case SelectionClear:
            cleared(event.xselectionclear);
            break;
        case PropertyNotify:
            continueTransfer(event.xproperty);
            break;
        default:
            break;
    }
}

void X11ClipboardConnection::cleared(const XSelectionClearEvent& clear) {
    // Any client can send a SelectionClear, and the server's own may be about an ownership
    // we have since taken back: neither ends ours. The server says whether we still own it.
    if (clear.selection != clipboard || !owned || clear.send_event || clear.window != window ||
        earlier(clear.time, ownedSince) || XGetSelectionOwner(display, clipboard) == window) {
        return;
    }
    // From here `answer` refuses every request. Transfers in progress keep sending, since each
    // holds its own copy of the data.
    owned = false;
    content.clear();
}

void X11ClipboardConnection::drain() {
    // The round trip puts every event the server sent before it into the queue, so the loop below
    // sees all of them.
    XSync(display, False);
    // Only what came before the round trip: a stream of requests must not keep us here.
    for (int left = XQLength(display); !broken && left > 0; --left) {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
    }
    // Sends the replies that `answer` queued for the whole batch.
    XFlush(display);
}

void X11ClipboardConnection::answer(const XSelectionRequestEvent& request) {
    // A request another client sent in the server's name, or for no window, is nobody's
    // paste: it names a requestor that did not ask.
    if (request.send_event || request.requestor == None) {
        return;
    }
    // A SelectionNotify whose property stays None tells the requestor it was refused.
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = None;
    reply.xselection.time = request.time;

    // A fetch is a paste only into a window of an application; the root window is nobody's.
    const bool counts = request.requestor != root;
    // After a sync, a higher error count shows the server rejected a write to the requestor's
    // window.
    const std::uint64_t errorsBefore = errors();
    // Following ICCCM, a requestor that names no property gets the data in a property named after
    // the target.
    const Atom property = request.property == None ? request.target : request.property;
    // CurrentTime makes `earlier` false, so a request without a time is treated as current.
    const bool current = !earlier(request.time, ownedSince);
    bool contentOut = false;
    if (request.selection == clipboard && owned && current) {
        if (request.target == multiple) {
            // The pairs are read from the property, which an obsolete requestor may omit.
            // Reading them is a round trip: each request costs its client one pair, even
            // when its list cannot be read, and each pair read one more.
            const auto client = clientOf(request.requestor);
            // A client whose budget is at or below zero is refused without a round trip. Otherwise
            // the request itself costs one pair before the list is read.
            if (request.property != None && multipleBudget(client) > 0) {
                spendMultiple(client, 1);
                if (provideMultiple(request.requestor, property, counts, &contentOut)) {
                    reply.xselection.property = property;
                }
            }
        } else {
            const Provided provided = provide(request.requestor, property, request.target, counts);
            contentOut = provided == Provided::content;
            if (provided != Provided::refused) {
                reply.xselection.property = property;
            }
        }
    }
    // With an empty event mask, the event goes to the client that created the requestor window.
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    if (contentOut && counts) {
        // The data is in the requestor's property unless the server refused the write (the
        // window is gone): only then is it a fetch.
        XSync(display, False);
        if (errors() == errorsBefore) {
            fetchLog->recordFetch(changes, clientOf(request.requestor));
        }
    }
    // Flushed by whoever handles events, once per batch: a refused request costs one reply.
}

// Puts one target into the requestor's property. It reports whether that was metadata, the content
// itself, the start of an incremental transfer, or a refusal.
X11ClipboardConnection::Provided X11ClipboardConnection::provide(Window requestor, Atom property,
                                                                 Atom target, bool counts) {
    if (target == targets) {
        // TARGETS always lists TARGETS, TIMESTAMP and MULTIPLE first, then each stored target.
        // They go as longs, which is how Xlib takes format 32.
        std::vector<long> list{static_cast<long>(targets), static_cast<long>(timestamp),
                               static_cast<long>(multiple)};
        for (const auto& entry : content) {
            list.push_back(static_cast<long>(entry.first));
        }
        XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()),
                        static_cast<int>(list.size()));
        return Provided::meta;
    }
    if (target == timestamp) {
        // TIMESTAMP reports the time given to `own`.
        const long time = static_cast<long>(ownedSince);
        XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
        return Provided::meta;
    }
    const auto found = content.find(target);
    if (found == content.end()) {
        return Provided::refused;
    }
    const Owned& entry = found->second;
    // Format-32 data is stored as longs but sent as 4 bytes each. With 8-byte longs, 16 stored
    // bytes are 2 units and 8 wire bytes.
    const qsizetype units = entry.data.size() / unitBytes(entry.format);
    const qsizetype wireSize = units * (entry.format / 8);
    if (wireSize > chunk) {
        // A new request for the same property starts over.
        const auto same = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
            return t.requestor == requestor && t.property == property;
        });
        if (same != transfers.end()) {
            endTransfer(same);
        }
        const auto client = clientOf(requestor);
        const auto ofClient =
            std::count_if(transfers.begin(), transfers.end(),
                          [&](const Transfer& t) { return clientOf(t.requestor) == client; });
        // Caps both the total number of incremental transfers and each client's share of them.
        if (transfers.size() >= kTransfers ||
            static_cast<std::size_t>(ofClient) >= kTransfersPerClient) {
            return Provided::refused;
        }
        // Selecting the requestor's property changes is what delivers the PropertyDelete events
        // that ask for each next piece.
        XSelectInput(display, requestor, PropertyChangeMask);
        const long size = static_cast<long>(wireSize);
        XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        // The transfer keeps the write number current now, so its fetch counts for this write even
        // if another write follows before it ends.
        transfers.push_back({requestor, property, entry.type, entry.format, entry.data, 0, changes,
                             counts, SteadyClock::now()});
        return Provided::incremental;
    }
    XChangeProperty(display, requestor, property, entry.type, entry.format, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(entry.data.constData()),
                    static_cast<int>(units));
    return Provided::content;
}

// Answers MULTIPLE by reading (target, property) pairs from the requestor's property and serving
// each one through `provide`. A pair that was refused gets None in place of its property, and the
// list is written back with its original type.
bool X11ClipboardConnection::provideMultiple(Window requestor, Atom property, bool counts,
                                             bool* contentOut) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* raw = nullptr;
    // Only as many pairs as are answered are read; the targets are compared as atoms, so no
    // name is asked of the server.
    if (XGetWindowProperty(display, requestor, property, 0, 2 * kMultiplePairs, False,
                           AnyPropertyType, &type, &format, &count, &remaining, &raw) != Success ||
        !raw || format != 32) {
        if (raw) {
            XFree(raw);
        }
        return false;
    }
    std::vector<long> pairs(reinterpret_cast<const long*>(raw),
                            reinterpret_cast<const long*>(raw) + count);
    XFree(raw);
    spendMultiple(clientOf(requestor), static_cast<double>(count / 2));
    // An odd trailing long has no partner and is left as it is.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto target = static_cast<Atom>(pairs[i]);
        const auto into = static_cast<Atom>(pairs[i + 1]);
        // A nested MULTIPLE is refused, so one request cannot expand into further MULTIPLE lists.
        const Provided provided = target == multiple || into == None
                                      ? Provided::refused
                                      : provide(requestor, into, target, counts);
        if (provided == Provided::refused) {
            pairs[i + 1] = None;
        }
        *contentOut = *contentOut || provided == Provided::content;
    }
    XChangeProperty(display, requestor, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()),
                    static_cast<int>(pairs.size()));
    return true;
}

// An incremental transfer advances only when the requestor deletes its property. Each deletion
// gets the next piece, of at most `chunk` wire bytes. Once all data is out, the next deletion gets
// the empty piece that ends the transfer.
void X11ClipboardConnection::continueTransfer(const XPropertyEvent& event) {
    if (event.state != PropertyDelete) {
        return;
    }
    const auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
        return t.requestor == event.window && t.property == event.atom;
    });
    if (it == transfers.end()) {
        return;
    }
    const std::uint64_t errorsBefore = errors();
    const qsizetype unit = unitBytes(it->format);
    // The piece is sized in whole units. For format 8, 10 bytes left and `chunk` larger than 10,
    // the piece is 10 bytes; when nothing is left it is 0.
    const qsizetype length =
        std::min(chunk / (it->format / 8) * unit, it->data.size() - it->offset);
    XChangeProperty(display, it->requestor, it->property, it->type, it->format, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(it->data.constData() + it->offset),
                    static_cast<int>(length / unit));
    it->offset += length;
    it->moved = SteadyClock::now();
    // The empty piece was just written. Only now, after the requestor took and deleted the last
    // data piece, is the transfer a fetch.
    if (length == 0) {
        const bool counts = it->counts;
        const std::int64_t write = it->changes;
        const Window requestor = it->requestor;
        endTransfer(it);
        if (counts) {
            XSync(display, False);
            if (errors() == errorsBefore) {
                fetchLog->recordFetch(write, clientOf(requestor));
            }
        }
    }
    XFlush(display);
}

void X11ClipboardConnection::endTransfer(std::vector<Transfer>::iterator transfer) {
    const Window requestor = transfer->requestor;
    transfers.erase(transfer);
    const bool more = std::any_of(transfers.begin(), transfers.end(),
                                  [&](const Transfer& t) { return t.requestor == requestor; });
    // Our own window keeps its mask, because `serverTime` and `convert` wait for property events
    // on it.
    if (!more && requestor != window) {
        XSelectInput(display, requestor, NoEventMask);
    }
}

// Ends the incremental transfers that have not moved for `kTransferStall`. It returns when the
// earliest remaining one falls due, or none when no transfer is left.
std::optional<X11ClipboardConnection::SteadyClock::time_point>
X11ClipboardConnection::expireTransfers() {
    const auto now = SteadyClock::now();
    std::optional<SteadyClock::time_point> next;
    for (auto it = transfers.begin(); it != transfers.end();) {
        const auto due = it->moved + kTransferStall;
        if (due <= now) {
            endTransfer(it);
            it = transfers.begin();  // ending one may change the others' places
            next.reset();
            continue;
        }
        next = next ? std::min(*next, due) : due;
        ++it;
    }
    return next;
}

// A per-client budget of MULTIPLE pairs that refills at `kMultiplePerSecond` up to
// `kMultipleBurst`. A new client starts full. A client with 0 pairs has 2 × `kMultiplePerSecond`
// two seconds later. Spending can take it below zero, which then takes longer to refill.
double X11ClipboardConnection::multipleBudget(unsigned long client) {
    const auto now = SteadyClock::now();
    // Pruning only past 64 entries keeps the usual case to a lookup. An erased client would have
    // been full anyway.
    if (multipleBudgets.size() > 64) {
        // Forget the clients whose budget is whole again: they cost nothing to start over.
        std::erase_if(multipleBudgets, [&](const auto& entry) {
            const std::chrono::duration<double> since = now - entry.second.at;
            return entry.second.pairs + since.count() * kMultiplePerSecond >= kMultipleBurst;
        });
    }
    auto [it, added] = multipleBudgets.try_emplace(client, Budget{kMultipleBurst, now});
    if (!added) {
        const std::chrono::duration<double> since = now - it->second.at;
        it->second.pairs =
            std::min(kMultipleBurst, it->second.pairs + since.count() * kMultiplePerSecond);
        it->second.at = now;
    }
    return it->second.pairs;
}

// Only charges a client that `multipleBudget` already entered.
void X11ClipboardConnection::spendMultiple(unsigned long client, double spent) {
    if (const auto it = multipleBudgets.find(client); it != multipleBudgets.end()) {
        it->second.pairs -= spent;
    }
}

// Waits for the first event `match` accepts and returns it unhandled. Every other event is handled
// as usual, so we keep serving requests while waiting. It gives false when the deadline passes or
// the connection is broken.
bool X11ClipboardConnection::waitFor(const std::function<bool(const XEvent&)>& match, XEvent& out,
                                     std::chrono::milliseconds timeout) {
    const auto deadline = SteadyClock::now() + timeout;
    XFlush(display);
    while (!broken) {
        // XPending also flushes output and reads what has arrived, so the inner loop empties the
        // queue before sleeping.
        while (!broken && XPending(display) > 0) {
            XNextEvent(display, &out);
            if (match(out)) {
                return true;
            }
            handle(out);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) {
            return false;
        }
        // poll wakes on new data or at the deadline; a deadline under 1 ms ends the wait on the
        // next pass.
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    return false;
}

// Gets a server timestamp. Appending zero bytes to a property of our own window leaves it
// unchanged but still produces a PropertyNotify carrying the time. The result is CurrentTime when
// no event comes within 1.5 s.
Time X11ClipboardConnection::serverTime() {
    XChangeProperty(display, window, clock, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    if (waitFor(
            [this](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == window &&
                       e.xproperty.atom == clock;
            },
            event, std::chrono::milliseconds(1500))) {
        return event.xproperty.time;
    }
    return CurrentTime;
}

// Reads one target from the current owner into our `transfer` property. The status tells apart a
// refused target (`refused`) from a read cut short by the deadline, a failed read or more than
// `budget` bytes (`incomplete`). Bytes are counted as Xlib holds them: longs for format 32.
X11ClipboardConnection::Converted X11ClipboardConnection::convert(Atom target,
                                                                  SteadyClock::time_point deadline,
                                                                  qsizetype budget) {
    Converted result;
    auto left = [deadline] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    };
    // Clears the property first so that a value left over from an earlier read cannot be taken for
    // this answer.
    XDeleteProperty(display, window, transfer);
    XConvertSelection(display, clipboard, target, transfer, window, CurrentTime);
    XEvent event;
    if (!waitFor(
            [this](const XEvent& e) {
                return e.type == SelectionNotify && e.xselection.requestor == window &&
                       e.xselection.selection == clipboard;
            },
            event, left())) {
        result.status = Converted::incomplete;
        return result;
    }
    if (event.xselection.property == None) {
        result.status = Converted::refused;
        return result;
    }
    auto readProperty = [this](Atom* type, int* fmt, QByteArray* data) {
        unsigned long count = 0, remaining = 0;
        unsigned char* raw = nullptr;
        // Deleting the property as it is read is also what asks an incremental owner for the next
        // piece.
        if (XGetWindowProperty(display, window, transfer, 0, LONG_MAX / 4, True, AnyPropertyType,
                               type, fmt, &count, &remaining, &raw) != Success) {
            return false;
        }
        const qsizetype unit = *fmt == 32 ? static_cast<qsizetype>(sizeof(long)) : *fmt / 8;
        if (raw) {
            data->append(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(count) * unit);
            XFree(raw);
        }
        return true;
    };
    Atom type = None;
    if (!readProperty(&type, &result.format, &result.data)) {
        result.status = Converted::incomplete;
        return result;
    }
    // A plain reply holds the whole value in one property.
    if (type != incr) {
        result.type = type;
        result.status = result.data.size() > budget ? Converted::incomplete : Converted::ok;
        return result;
    }
    // Incremental transfer: each deletion of the property asks for the next piece, and an
    // empty piece ends it. The announced size lets an oversized one stop at once.
    if (result.data.size() >= static_cast<qsizetype>(sizeof(long)) &&
        *reinterpret_cast<const long*>(result.data.constData()) > budget) {
        result.status = Converted::incomplete;
        return result;
    }
    // The INCR property held only the announced size. Type and format come from the pieces that
    // follow.
    result.data.clear();
    result.format = 0;
    for (;;) {
        if (!waitFor(
                [this](const XEvent& e) {
                    return e.type == PropertyNotify && e.xproperty.window == window &&
                           e.xproperty.atom == transfer && e.xproperty.state == PropertyNewValue;
                },
                event, left())) {
            result.status = Converted::incomplete;
            return result;
        }
        QByteArray piece;
        int format = 0;
        if (!readProperty(&type, &format, &piece)) {
            result.status = Converted::incomplete;
            return result;
        }
        // An empty piece ends the transfer, so everything gathered so far is the whole content.
        if (piece.isEmpty()) {
            result.status = Converted::ok;
            return result;
        }
        result.type = type;
        result.format = format;
        result.data.append(piece);
        // The budget is checked after each piece, so a transfer may go over it by at most one
        // piece before it is stopped.
        if (result.data.size() > budget) {
            // Let the owner end its transfer: we no longer read the property.
            XDeleteProperty(display, window, transfer);
            result.status = Converted::incomplete;
            return result;
        }
    }
}

}  // namespace halvoro
