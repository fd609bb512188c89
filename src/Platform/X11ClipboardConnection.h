#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Platform/ClipboardData.h"

#include <X11/Xlib.h>

namespace halvoro {

class X11FetchLog;

// Our connection to the X server for the CLIPBOARD selection, used only on the clipboard
// thread: owning the selection and serving other clients' requests for what we own (in one
// piece, incrementally, or several targets at once), and asking the current owner for its
// content.
struct X11ClipboardConnection {
    using SteadyClock = std::chrono::steady_clock;
    using Formats = std::map<QString, ClipboardData>;  // by target name

    // At most this many (target, property) pairs of one MULTIPLE request are answered; the
    // ones after them are refused. Applications ask for a few; a request of a million would
    // otherwise hold the clipboard thread for many seconds.
    static constexpr std::size_t kMultiplePairs = 256;
    // Each client may have this many pairs of MULTIPLE requests answered at once, and this
    // many more each second; past that its MULTIPLE requests are refused unread, so that a
    // stream of them costs one reply each.
    static constexpr double kMultipleBurst = 1024;
    static constexpr double kMultiplePerSecond = 512;
    // Incremental sends in flight, per client and in all; one whose requestor has not asked
    // for its next piece for kTransferStall is dropped. Readers take a transfer at once and
    // piece after piece; what waits longer is a requestor that does not read.
    static constexpr std::size_t kTransfersPerClient = 4;
    static constexpr std::size_t kTransfers = 32;
    static constexpr auto kTransferStall = std::chrono::seconds(5);

    Display* display = nullptr;
    Window window = 0;
    Window root = 0;
    int fixesEventBase = 0;
    bool broken = false;

    Atom clipboard = 0, targets = 0, timestamp = 0, incr = 0, multiple = 0, transfer = 0, clock = 0,
         utf8 = 0, clipboardManager = 0, saveTargets = 0;

    struct Owned {
        QByteArray data;  // in units of `format`, as for XChangeProperty
        Atom type;
        int format;
    };
    bool owned = false;
    Time ownedSince = CurrentTime;
    std::map<Atom, Owned> content;  // what we own, by target atom
    // Moves on every change of the selection's owner, ours included.
    std::int64_t changes = 0;
    X11FetchLog* fetchLog = nullptr;
    // The bits of a resource id that a client chooses; the others name the client.
    unsigned long clientMask = 0;
    // Counts the protocol errors this connection received, to tell a request that failed.
    std::function<std::uint64_t()> errors;

    unsigned long clientOf(Window w) const { return w & ~clientMask; }
    Atom atom(const QString& name) const;
    QString name(Atom a) const;

    // Takes the selection with these formats (none: an empty clipboard) as of `time` (from
    // serverTime()); false when the server did not make us the owner.
    bool own(const Formats& formats, Time time);
    // What we own, by name.
    Formats ownedFormats() const;

    void handle(XEvent& event);
    // A SelectionClear: the content goes only once the server no longer names us the owner.
    void cleared(const XSelectionClearEvent& clear);
    // Handles every event already received, after a round trip to the server.
    void drain();
    bool waitFor(const std::function<bool(const XEvent&)>& match, XEvent& out,
                 std::chrono::milliseconds timeout);
    Time serverTime();

    struct Converted {
        enum { ok, refused, incomplete } status = incomplete;
        Atom type = None;
        int format = 0;
        QByteArray data;
    };
    // Asks the owner for one target. `refused`: the owner answered without data;
    // `incomplete`: no answer by `deadline`, a broken transfer, or more than `budget` bytes.
    Converted convert(Atom target, SteadyClock::time_point deadline, qsizetype budget);

    struct Transfer {  // an incremental send to one requestor
        Window requestor;
        Atom property;
        Atom type;
        int format;
        QByteArray data;
        qsizetype offset = 0;
        std::int64_t changes = 0;  // the write whose content this is
        bool counts = false;       // its end is a fetch of the content
        SteadyClock::time_point moved;
    };
    std::vector<Transfer> transfers;
    qsizetype chunk = 65536;  // bytes on the wire per piece
    // The MULTIPLE pairs each client may still have answered, as of a time.
    struct Budget {
        double pairs;
        SteadyClock::time_point at;
    };
    std::map<unsigned long, Budget> multipleBudgets;

    enum class Provided { refused, meta, content, incremental };

    void answer(const XSelectionRequestEvent& request);
    // Puts `target` of what we own into `property` on `requestor`.
    Provided provide(Window requestor, Atom property, Atom target, bool counts);
    // Answers each (target, property) pair the requestor listed, marking refused ones; false
    // when the list could not be read. Sets `content` when some content went out whole.
    bool provideMultiple(Window requestor, Atom property, bool counts, bool* contentOut);
    void continueTransfer(const XPropertyEvent& event);
    void endTransfer(std::vector<Transfer>::iterator transfer);
    // Drops the transfers that stalled; when the next one would stall, if any is left.
    std::optional<SteadyClock::time_point> expireTransfers();
    // The pairs `client` may have answered now (none left: its MULTIPLE is refused unread);
    // `spent` of them are taken.
    double multipleBudget(unsigned long client);
    void spendMultiple(unsigned long client, double spent);
};

}  // namespace halvoro
