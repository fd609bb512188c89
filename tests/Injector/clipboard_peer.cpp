// An X client for the clipboard tests, plain Xlib so that every request it makes is one the
// tests choose. It plays the application the paste goes to, the user copying, a clipboard
// manager, or a hostile requestor. Speaks the line protocol of the injection targets: prints
// "ready <window>", "text <base64>" for its text (typed keys, and what a paste inserted), and
// takes commands on stdin:
//   paste none|single|double <ms> - what Ctrl+V does: nothing; one read of the clipboard;
//                    two reads <ms> apart, inserting the second one's text (a browser's
//                    paste); answers "ok"
//   manager none|same|trimmed|other [<poll ms> [<delay ms> [<take ms>]]] - takes the
//                    clipboard over, whenever another client takes it, with its text as it
//                    was, trimmed, or another text; noticed at once, or by looking every
//                    <poll ms>; read <delay ms> after it noticed; taken <take ms> after the
//                    read; answers "ok"
//   copyafter <ms> <base64> - the next time another client takes the clipboard, copies this
//                    text <ms> later; answers "ok"
//   own <base64>   - copies this text now; answers "owned"
//   owner          - answers "owner <window>" for the clipboard's owner
//   forge <window> - sends the clipboard's owner a content request of its own making, naming
//                    <window> as the requestor; answers "forged"
//   dead           - asks for the content for a window destroyed at once; answers "dead"
//   multiple <n>   - asks for the content by a MULTIPLE request of <n> pairs of atoms that
//                    do not exist; answers "asked"
//   savemanager    - plays the desktop's clipboard manager: takes the clipboard's content
//                    over when its owner asks it to (SAVE_TARGETS); answers "ok", and
//                    "saved <base64>" once it did
//   clear          - empties the text, answers with an empty "text"
// Hostile requestors and typed targets:
//   forgeclear     - sends the clipboard's owner a SelectionClear of its own making, timed
//                    as the server's clock is now; answers "forgedclear"
//   clearafter <ms> - the next time another client takes the clipboard, forges a
//                    SelectionClear to it <ms> later; answers "ok", and "cleared" once sent
//   multipleincr <n> - <n> MULTIPLE requests of 256 pairs asking for UTF8_STRING, never
//                    reading what comes (an incremental transfer stalls); answers "asked"
//   multipleflood <n> - <n> MULTIPLE requests of one pair asking for UTF8_STRING, as fast as
//                    they go out; answers "asked"
//   fetchesafter <ms> <n> - the next time another client takes the clipboard, asks it for
//                    UTF8_STRING <n> times <ms> later, as fast as the answers come; answers
//                    "ok", and "fetched" once done
//   owntyped       - copies targets of formats 8, 16 and 32 with types of their own (TEXT
//                    typed STRING); answers "owned"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* display = nullptr;
Window window = 0;
int fixesEvents = 0;
Atom clipboard, targets, utf8, textPlain, pasteProperty, managerProperty, multipleAtom,
    floodProperty, clipboardManager, saveTargets, saveProperty;
bool saveRequested = false;
XSelectionRequestEvent saveRequest{};

std::string field;
enum class Paste { none, single, twice } paste = Paste::single;
int pasteGapMs = 0;
int readsLeft = 0;  // of the paste in progress

enum class Manager { none, same, trimmed, other } manager = Manager::none;
int managerPollMs = 0;
int managerDelayMs = 0;
int managerTakeMs = 0;
Window lastSeenOwner = None;

bool copyArmed = false;
int copyDelayMs = 0;
std::string copyText;

std::string owned;
int errors = 0;  // protocol errors this client received

struct Timer {
    Clock::time_point due;
    std::function<void()> run;
};
std::vector<Timer> timers;

void after(int ms, std::function<void()> run) {
    timers.push_back({Clock::now() + std::chrono::milliseconds(ms), std::move(run)});
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(const std::string& in) {
    std::string out;
    unsigned value = 0;
    int bits = -6;
    for (unsigned char c : in) {
        value = (value << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out.push_back(kBase64[(value >> bits) & 0x3f]);
            bits -= 6;
        }
    }
    if (bits > -6) {
        out.push_back(kBase64[((value << 8) >> (bits + 8)) & 0x3f]);
    }
    while (out.size() % 4) {
        out.push_back('=');
    }
    return out;
}

std::string fromBase64(const std::string& in) {
    std::string out;
    unsigned value = 0;
    int bits = -8;
    for (char c : in) {
        const char* at = std::strchr(kBase64, c);
        if (!at || c == 0) {
            break;
        }
        value = (value << 6) + static_cast<unsigned>(at - kBase64);
        bits += 6;
        if (bits >= 0) {
            out.push_back(static_cast<char>((value >> bits) & 0xff));
            bits -= 8;
        }
    }
    return out;
}

void say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void showText() {
    say(field.empty() ? std::string("text") : "text " + toBase64(field));
}

bool typedOwned = false;  // what we own is the typed targets' set

void own(const std::string& text) {
    owned = text;
    typedOwned = false;
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XFlush(display);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void askFor(Atom property) {
    XDeleteProperty(display, window, property);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
}

std::string takeProperty(Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string result;
    if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type,
                           &format, &count, &remaining, &data) == Success &&
        data) {
        if (format == 8) {
            result.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    return result;
}

void readPaste() {
    askFor(pasteProperty);
}

void onPasteRead(const std::string& content) {
    if (--readsLeft > 0) {
        after(pasteGapMs, readPaste);
        return;
    }
    field += content;
    showText();
}

bool someoneElse(Window owner) {
    return owner != None && owner != window;
}

void copyIfArmed(Window owner) {
    if (copyArmed && someoneElse(owner)) {
        copyArmed = false;
        after(copyDelayMs, [] {
            own(copyText);
            say("copied");
        });
    }
}

void manageIfOn(Window owner) {
    if (manager == Manager::none || !someoneElse(owner)) {
        return;
    }
    if (managerDelayMs > 0) {
        after(managerDelayMs, [] { askFor(managerProperty); });
    } else {
        askFor(managerProperty);
    }
}

void takeOver(const std::string& content) {
    switch (manager) {
        case Manager::none:
            return;
        case Manager::same:
            own(content);
            break;
        case Manager::trimmed:
            own(trimmed(content));
            break;
        case Manager::other:
            own("the manager's own text");
            break;
    }
    say("managed " + toBase64(owned));
}

void onManagerRead(const std::string& content) {
    if (managerTakeMs > 0) {
        after(managerTakeMs, [content] { takeOver(content); });
    } else {
        takeOver(content);
    }
}

void pollOwner() {
    if (manager == Manager::none || managerPollMs <= 0) {
        return;
    }
    const Window owner = XGetSelectionOwner(display, clipboard);
    if (owner != lastSeenOwner) {
        lastSeenOwner = owner;
        manageIfOn(owner);
    }
    after(managerPollMs, pollOwner);
}

void replyTo(const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = property;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

void onSaveRead(const std::string& content) {
    own(content);
    if (saveRequested) {
        saveRequested = false;
        XChangeProperty(display, saveRequest.requestor, saveRequest.property,
                        XInternAtom(display, "NULL", False), 32, PropModeReplace, nullptr, 0);
        replyTo(saveRequest, saveRequest.property);
    }
    say("saved " + toBase64(content));
}

bool answerTyped(const XSelectionRequestEvent& request);
void clearIfArmed(Window owner);

void answer(const XSelectionRequestEvent& request) {
    if (typedOwned && answerTyped(request)) {
        return;
    }
    if (request.selection == clipboardManager) {
        if (request.target == saveTargets && request.property != None) {
            saveRequest = request;
            saveRequested = true;
            XDeleteProperty(display, window, saveProperty);
            XConvertSelection(display, clipboard, utf8, saveProperty, window, CurrentTime);
            XFlush(display);
        } else {
            replyTo(request, None);
        }
        return;
    }
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    const Atom property = request.property == None ? request.target : request.property;
    if (request.target == targets) {
        const Atom list[] = {targets, utf8, XA_STRING, textPlain};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list), 4);
        reply.xselection.property = property;
    } else if (request.target == utf8 || request.target == XA_STRING ||
               request.target == textPlain) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(owned.data()),
                        static_cast<int>(owned.size()));
        reply.xselection.property = property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

void forge(Window requestor) {
    XEvent request{};
    request.xselectionrequest.type = SelectionRequest;
    request.xselectionrequest.owner = XGetSelectionOwner(display, clipboard);
    request.xselectionrequest.requestor = requestor;
    request.xselectionrequest.selection = clipboard;
    request.xselectionrequest.target = utf8;
    request.xselectionrequest.property = XInternAtom(display, "FORGED", False);
    request.xselectionrequest.time = CurrentTime;
    XSendEvent(display, request.xselectionrequest.owner, False, NoEventMask, &request);
    XFlush(display);
}

void askFromDeadWindow() {
    const Window gone =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, clipboard, utf8, pasteProperty, gone, CurrentTime);
    XDestroyWindow(display, gone);
    XFlush(display);
}

void askMultiple(long pairs) {
    std::vector<long> atoms(static_cast<std::size_t>(pairs) * 2);
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        atoms[i] = 0x1000000 + static_cast<long>(i);  // ids no atom has
    }
    XChangeProperty(display, window, floodProperty, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
    XConvertSelection(display, clipboard, multipleAtom, floodProperty, window, CurrentTime);
    XFlush(display);
}

bool hostileCommand(const std::string& verb, std::istringstream& in);

void command(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (hostileCommand(verb, in)) {
        return;
    }
    if (verb == "paste") {
        std::string how;
        in >> how;
        paste = how == "none" ? Paste::none : how == "double" ? Paste::twice : Paste::single;
        pasteGapMs = 0;
        in >> pasteGapMs;
        say("ok");
    } else if (verb == "manager") {
        std::string how;
        in >> how;
        manager = how == "same"      ? Manager::same
                  : how == "trimmed" ? Manager::trimmed
                  : how == "other"   ? Manager::other
                                     : Manager::none;
        managerPollMs = 0;
        managerDelayMs = 0;
        managerTakeMs = 0;
        in >> managerPollMs >> managerDelayMs >> managerTakeMs;
        lastSeenOwner = XGetSelectionOwner(display, clipboard);
        if (managerPollMs > 0) {
            after(managerPollMs, pollOwner);
        }
        say("ok");
    } else if (verb == "copyafter") {
        std::string text;
        in >> copyDelayMs >> text;
        copyText = fromBase64(text);
        copyArmed = true;
        say("ok");
    } else if (verb == "own") {
        std::string text;
        in >> text;
        own(fromBase64(text));
        say("owned");
    } else if (verb == "owner") {
        say("owner " + std::to_string(XGetSelectionOwner(display, clipboard)));
    } else if (verb == "forge") {
        unsigned long requestor = 0;
        in >> requestor;
        forge(requestor);
        say("forged");
    } else if (verb == "dead") {
        askFromDeadWindow();
        say("dead");
    } else if (verb == "multiple") {
        long pairs = 0;
        in >> pairs;
        const int before = errors;
        askMultiple(pairs);
        XSync(display, False);
        say("asked " + std::to_string(errors - before) + " errors");
    } else if (verb == "savemanager") {
        XSetSelectionOwner(display, clipboardManager, window, CurrentTime);
        XFlush(display);
        say("ok");
    } else if (verb == "clear") {
        field.clear();
        copyArmed = false;
        showText();
    }
}

void handle(XEvent& event) {
    if (event.type == fixesEvents + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        copyIfArmed(notify.owner);
        clearIfArmed(notify.owner);
        if (managerPollMs <= 0) {
            manageIfOn(notify.owner);
        }
        return;
    }
    switch (event.type) {
        case KeyPress: {
            char chars[32] = {};
            KeySym keysym = NoSymbol;
            const int length = XLookupString(&event.xkey, chars, sizeof chars, &keysym, nullptr);
            if ((event.xkey.state & ControlMask) && (keysym == XK_v || keysym == XK_V)) {
                if (paste != Paste::none && readsLeft == 0) {
                    readsLeft = paste == Paste::twice ? 2 : 1;
                    readPaste();
                }
            } else if (length > 0 && !(event.xkey.state & ControlMask)) {
                field.append(chars, static_cast<std::size_t>(length));
                showText();
            }
            break;
        }
        case SelectionNotify:
            if (event.xselection.property == pasteProperty) {
                onPasteRead(takeProperty(pasteProperty));
            } else if (event.xselection.property == saveProperty) {
                onSaveRead(takeProperty(saveProperty));
            } else if (event.xselection.property == managerProperty) {
                onManagerRead(takeProperty(managerProperty));
            } else if (event.xselection.target == utf8 && readsLeft > 0) {
                onPasteRead({});  // refused
            }
            break;
        case SelectionRequest:
            answer(event.xselectionrequest);
            break;
        default:
            break;
    }
}

// Hostile requestors and typed targets.

bool clearArmed = false;
int clearDelayMs = 0;

Time serverTime() {
    const Atom clock = XInternAtom(display, "PEER_CLOCK", False);
    XChangeProperty(display, window, clock, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XIfEvent(
        display, &event,
        [](Display*, XEvent* e, XPointer atom) {
            return e->type == PropertyNotify &&
                           e->xproperty.atom == *reinterpret_cast<const Atom*>(atom)
                       ? True
                       : False;
        },
        reinterpret_cast<XPointer>(const_cast<Atom*>(&clock)));
    return event.xproperty.time;
}

void forgeClear() {
    const Window owner = XGetSelectionOwner(display, clipboard);
    if (owner == None) {
        return;
    }
    XEvent clear{};
    clear.xselectionclear.type = SelectionClear;
    clear.xselectionclear.window = owner;
    clear.xselectionclear.selection = clipboard;
    // Later than any ownership: only where it came from gives it away.
    clear.xselectionclear.time = serverTime();
    XSendEvent(display, owner, False, NoEventMask, &clear);
    XFlush(display);
}

bool fetchesArmed = false;
int fetchesDelayMs = 0;
int fetchesCount = 0;

// Many whole fetches of the content, each waited for, into a property of ours we never read.
void fetchMany() {
    const Atom into = XInternAtom(display, "PEER_FETCHES", False);
    for (int i = 0; i < fetchesCount; ++i) {
        XConvertSelection(display, clipboard, utf8, into, window, CurrentTime);
        XEvent event;
        XIfEvent(
            display, &event,
            [](Display*, XEvent* e, XPointer atom) {
                return e->type == SelectionNotify &&
                               e->xselection.property == *reinterpret_cast<const Atom*>(atom)
                           ? True
                           : False;
            },
            reinterpret_cast<XPointer>(const_cast<Atom*>(&into)));
    }
    say("fetched");
}

void clearIfArmed(Window owner) {
    if (clearArmed && someoneElse(owner)) {
        clearArmed = false;
        after(clearDelayMs, [] {
            forgeClear();
            say("cleared");
        });
    }
    if (fetchesArmed && someoneElse(owner)) {
        fetchesArmed = false;
        after(fetchesDelayMs, fetchMany);
    }
}

// <requests> MULTIPLE requests, each of <pairs> pairs asking for UTF8_STRING into properties
// of ours that we never read.
void askMultipleFor(int requests, int pairs) {
    const Atom list = XInternAtom(display, "PEER_MULTIPLE", False);
    std::vector<long> atoms;
    for (int i = 0; i < pairs; ++i) {
        const std::string name = "PEER_INTO_" + std::to_string(i);
        atoms.push_back(static_cast<long>(utf8));
        atoms.push_back(static_cast<long>(XInternAtom(display, name.c_str(), False)));
    }
    XChangeProperty(display, window, list, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
    for (int i = 0; i < requests; ++i) {
        XConvertSelection(display, clipboard, multipleAtom, list, window, CurrentTime);
    }
}

const char kTyped16[] = "application/x-peer-words";
const char kTyped32[] = "application/x-peer-longs";

void ownTyped() {
    own("typed text");
    typedOwned = true;
}

bool answerTyped(const XSelectionRequestEvent& request) {
    if (request.selection != clipboard) {
        return false;
    }
    const Atom property = request.property == None ? request.target : request.property;
    const Atom text = XInternAtom(display, "TEXT", False);
    const Atom words = XInternAtom(display, kTyped16, False);
    const Atom longs = XInternAtom(display, kTyped32, False);
    if (request.target == targets) {
        const Atom list[] = {targets, utf8, text, words, longs};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list), 5);
    } else if (request.target == text) {
        XChangeProperty(display, request.requestor, property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(owned.data()),
                        static_cast<int>(owned.size()));
    } else if (request.target == words) {
        const short data[] = {1, 0x7fff, -2};
        XChangeProperty(display, request.requestor, property,
                        XInternAtom(display, "PEER_WORDS", False), 16, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data), 3);
    } else if (request.target == longs) {
        const long data[] = {1, -2, 0x12345678};
        XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data), 3);
    } else {
        return false;
    }
    replyTo(request, property);
    return true;
}

bool hostileCommand(const std::string& verb, std::istringstream& in) {
    if (verb == "clear") {
        clearArmed = false;
        fetchesArmed = false;
        return false;  // the text is cleared as for every mode
    }
    if (verb == "forgeclear") {
        forgeClear();
        say("forgedclear");
    } else if (verb == "clearafter") {
        in >> clearDelayMs;
        clearArmed = true;
        say("ok");
    } else if (verb == "multipleincr" || verb == "multipleflood") {
        int requests = 0;
        in >> requests;
        const int before = errors;
        askMultipleFor(requests, verb == "multipleincr" ? 256 : 1);
        XSync(display, False);
        say("asked " + std::to_string(errors - before) + " errors");
    } else if (verb == "fetchesafter") {
        in >> fetchesDelayMs >> fetchesCount;
        fetchesArmed = true;
        say("ok");
    } else if (verb == "owntyped") {
        ownTyped();
        say("owned");
    } else {
        return false;
    }
    return true;
}

int ignoreErrors(Display*, XErrorEvent*) {
    ++errors;  // the windows a hostile request names may be gone
    return 0;
}

}  // namespace

int main() {
    XSetErrorHandler(ignoreErrors);
    display = XOpenDisplay(nullptr);
    if (!display) {
        return 1;
    }
    int fixesErrors = 0;
    if (!XFixesQueryExtension(display, &fixesEvents, &fixesErrors)) {
        return 1;
    }
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    targets = XInternAtom(display, "TARGETS", False);
    utf8 = XInternAtom(display, "UTF8_STRING", False);
    textPlain = XInternAtom(display, "text/plain;charset=utf-8", False);
    pasteProperty = XInternAtom(display, "PEER_PASTE", False);
    managerProperty = XInternAtom(display, "PEER_MANAGER", False);
    multipleAtom = XInternAtom(display, "MULTIPLE", False);
    floodProperty = XInternAtom(display, "PEER_FLOOD", False);
    clipboardManager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
    saveProperty = XInternAtom(display, "PEER_SAVE", False);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 100, 0, 0,
                                 WhitePixel(display, DefaultScreen(display)));
    XSelectInput(display, window, KeyPressMask | PropertyChangeMask);
    XFixesSelectSelectionInput(display, window, clipboard, XFixesSetSelectionOwnerNotifyMask);
    XMapRaised(display, window);
    XSync(display, False);
    say("ready " + std::to_string(window));

    std::string input;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
        int timeout = -1;
        const auto now = Clock::now();
        for (const Timer& timer : timers) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(timer.due - now).count();
            timeout = timeout < 0 ? static_cast<int>(std::max<long>(0, left))
                                  : std::min(timeout, static_cast<int>(std::max<long>(0, left)));
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {0, POLLIN, 0}};
        poll(fds, 2, timeout);
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buffer[4096];
            const ssize_t got = read(0, buffer, sizeof buffer);
            if (got <= 0) {
                return 0;
            }
            input.append(buffer, static_cast<std::size_t>(got));
            for (auto end = input.find('\n'); end != std::string::npos; end = input.find('\n')) {
                command(input.substr(0, end));
                input.erase(0, end + 1);
            }
        }
        const auto due = Clock::now();
        std::vector<Timer> ready;
        for (auto it = timers.begin(); it != timers.end();) {
            if (it->due <= due) {
                ready.push_back(std::move(*it));
                it = timers.erase(it);
            } else {
                ++it;
            }
        }
        for (Timer& timer : ready) {
            timer.run();
        }
    }
}
