#include "Platform/X11ClipboardConnection.h"

#include "Platform/X11FetchLog.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <climits>

namespace halvoro {

Atom X11ClipboardConnection::atom(const QString& name) const {
    return XInternAtom(display, name.toUtf8().constData(), False);
}

QString X11ClipboardConnection::name(Atom a) const {
    char* raw = XGetAtomName(display, a);
    if (!raw) {
        return {};
    }
    QString result = QString::fromUtf8(raw);
    XFree(raw);
    return result;
}

bool X11ClipboardConnection::own(const Formats& formats, Time time) {
    if (broken) {
        return false;
    }
    content.clear();
    for (const auto& [format, data] : formats) {
        content.emplace(atom(format), data);
    }
    transfers.clear();
    XSetSelectionOwner(display, clipboard, window, time);
    owned = XGetSelectionOwner(display, clipboard) == window;
    if (!owned) {
        content.clear();
        return false;
    }
    ownedSince = time;
    ++changes;
    fetchLog->recordChanges(changes);
    return true;
}

X11ClipboardConnection::Formats X11ClipboardConnection::ownedFormats() const {
    Formats formats;
    for (const auto& [target, data] : content) {
        formats.emplace(name(target), data);
    }
    return formats;
}

void X11ClipboardConnection::handle(XEvent& event) {
    if (event.type == fixesEventBase + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        // Our own writes are counted when they are made.
        if (notify.selection == clipboard && notify.owner != window) {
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
            if (event.xselectionclear.selection == clipboard) {
                owned = false;
                content.clear();
            }
            break;
        case PropertyNotify:
            continueTransfer(event.xproperty);
            break;
        default:
            break;
    }
}

void X11ClipboardConnection::drain() {
    XSync(display, False);
    while (!broken && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
    }
}

void X11ClipboardConnection::answer(const XSelectionRequestEvent& request) {
    // A request another client sent in the server's name, or for no window, is nobody's
    // paste: it names a requestor that did not ask.
    if (request.send_event || request.requestor == None) {
        return;
    }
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
    const std::uint64_t errorsBefore = errors();
    const Atom property = request.property == None ? request.target : request.property;
    const bool current = request.time == CurrentTime || request.time >= ownedSince;
    bool contentOut = false;
    if (request.selection == clipboard && owned && current) {
        if (request.target == multiple) {
            // The pairs are read from the property, which an obsolete requestor may omit.
            if (request.property != None &&
                provideMultiple(request.requestor, property, counts, &contentOut)) {
                reply.xselection.property = property;
            }
        } else {
            const Provided provided = provide(request.requestor, property, request.target, counts);
            contentOut = provided == Provided::content;
            if (provided != Provided::refused) {
                reply.xselection.property = property;
            }
        }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    if (contentOut && counts) {
        // The data is in the requestor's property unless the server refused the write (the
        // window is gone): only then is it a fetch.
        XSync(display, False);
        if (errors() == errorsBefore) {
            fetchLog->recordFetch(changes, clientOf(request.requestor));
        }
    } else {
        XFlush(display);
    }
}

X11ClipboardConnection::Provided X11ClipboardConnection::provide(Window requestor, Atom property,
                                                                 Atom target, bool counts) {
    if (target == targets) {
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
        const long time = static_cast<long>(ownedSince);
        XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
        return Provided::meta;
    }
    const auto found = content.find(target);
    if (found == content.end()) {
        return Provided::refused;
    }
    const QByteArray& data = found->second;
    if (data.size() > chunk) {
        XSelectInput(display, requestor, PropertyChangeMask);
        const long size = static_cast<long>(data.size());
        XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers.push_back({requestor, property, target, data, 0, changes, counts});
        return Provided::incremental;
    }
    XChangeProperty(display, requestor, property, target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<int>(data.size()));
    return Provided::content;
}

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
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto target = static_cast<Atom>(pairs[i]);
        const auto into = static_cast<Atom>(pairs[i + 1]);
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
    const qsizetype length = std::min(chunk, it->data.size() - it->offset);
    XChangeProperty(display, it->requestor, it->property, it->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(it->data.constData() + it->offset),
                    static_cast<int>(length));
    it->offset += length;
    if (length == 0) {
        if (it->requestor != window) {
            XSelectInput(display, it->requestor, NoEventMask);
        }
        if (it->counts) {
            XSync(display, False);
            if (errors() == errorsBefore) {
                fetchLog->recordFetch(it->changes, clientOf(it->requestor));
            }
        }
        transfers.erase(it);
    }
    XFlush(display);
}

bool X11ClipboardConnection::waitFor(const std::function<bool(const XEvent&)>& match, XEvent& out,
                                     std::chrono::milliseconds timeout) {
    const auto deadline = SteadyClock::now() + timeout;
    XFlush(display);
    while (!broken) {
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
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    return false;
}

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

X11ClipboardConnection::Converted X11ClipboardConnection::convert(Atom target,
                                                                  SteadyClock::time_point deadline,
                                                                  qsizetype budget) {
    Converted result;
    auto left = [deadline] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    };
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
    if (type != incr) {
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
    result.data.clear();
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
        if (!readProperty(&type, &result.format, &piece)) {
            result.status = Converted::incomplete;
            return result;
        }
        if (piece.isEmpty()) {
            result.status = Converted::ok;
            return result;
        }
        result.data.append(piece);
        if (result.data.size() > budget) {
            // Let the owner end its transfer: we no longer read the property.
            XDeleteProperty(display, window, transfer);
            result.status = Converted::incomplete;
            return result;
        }
    }
}

}  // namespace halvoro
