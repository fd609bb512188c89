#include "Platform/X11Clipboard.h"

#include "Platform/X11ErrorTrap.h"

// Xlib last: its macros clash with Qt's names.
#include "Platform/X11ClipboardConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace halvoro {

namespace {

constexpr auto kCallTimeout = std::chrono::seconds(5);
// Events handled between two looks at the queued calls.
constexpr int kEventBatch = 64;

void onConnectionLost(Display*, void* broken) {
    *static_cast<bool*>(broken) = true;
}

// Xlib's default handler ends the process when a connection breaks. Ours may break when
// the X server goes away; it then stops serving (see onConnectionLost) and every other
// connection keeps the handler it had.
std::atomic<Display*> ourDisplay{nullptr};
XIOErrorHandler previousHandler = nullptr;

int onIOError(Display* display) {
    if (display == ourDisplay.load()) {
        return 0;
    }
    return previousHandler ? previousHandler(display) : 0;
}

}  // namespace

namespace {

std::mutex sharedMutex;
// Kept for the life of the process once it exists: what we own on the clipboard lives only
// as long as our connection does. Never destroyed, so no exit-time teardown races the
// clipboard thread.
std::shared_ptr<X11Clipboard>* sharedInstance = new std::shared_ptr<X11Clipboard>;

}  // namespace

std::shared_ptr<X11Clipboard> X11Clipboard::shared() {
    std::lock_guard lock(sharedMutex);
    if (!*sharedInstance) {
        std::shared_ptr<X11Clipboard> clipboard(new X11Clipboard);
        if (!clipboard->start()) {
            return nullptr;
        }
        *sharedInstance = std::move(clipboard);
    }
    return *sharedInstance;
}

bool X11Clipboard::handOverAtQuit(std::chrono::milliseconds bound) {
    std::shared_ptr<X11Clipboard> clipboard;
    {
        std::lock_guard lock(sharedMutex);
        clipboard = *sharedInstance;
    }
    return clipboard && clipboard->handOverToManager(bound);
}

bool X11Clipboard::start() {
    auto c = std::make_unique<X11ClipboardConnection>();
    c->display = XOpenDisplay(nullptr);
    if (!c->display) {
        return false;
    }
    int fixesError = 0;
    if (!XFixesQueryExtension(c->display, &c->fixesEventBase, &fixesError)) {
        XCloseDisplay(c->display);
        return false;
    }
    XSetIOErrorExitHandler(c->display, onConnectionLost, &c->broken);
    // A requestor's window may be gone by the time we answer it.
    X11ErrorTrap::adopt(c->display);
    c->errors = [display = c->display] { return X11ErrorTrap::errorCount(display); };
    c->fetchLog = &fetches_;
    // The server's resource-id mask, which Xlib's public layout of the display calls
    // private4 (resource_mask in its own).
    c->clientMask = reinterpret_cast<_XPrivDisplay>(c->display)->private4;
    ourDisplay = c->display;
    previousHandler = XSetIOErrorHandler(onIOError);
    c->root = DefaultRootWindow(c->display);
    c->window = XCreateSimpleWindow(c->display, c->root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(c->display, c->window, PropertyChangeMask);
    c->clipboard = XInternAtom(c->display, "CLIPBOARD", False);
    c->targets = XInternAtom(c->display, "TARGETS", False);
    c->timestamp = XInternAtom(c->display, "TIMESTAMP", False);
    c->incr = XInternAtom(c->display, "INCR", False);
    c->multiple = XInternAtom(c->display, "MULTIPLE", False);
    c->transfer = XInternAtom(c->display, "_HALVORO_CLIPBOARD", False);
    c->clock = XInternAtom(c->display, "_HALVORO_CLOCK", False);
    c->utf8 = XInternAtom(c->display, "UTF8_STRING", False);
    c->clipboardManager = XInternAtom(c->display, "CLIPBOARD_MANAGER", False);
    c->saveTargets = XInternAtom(c->display, "SAVE_TARGETS", False);
    const long maxRequest =
        std::max(XExtendedMaxRequestSize(c->display), XMaxRequestSize(c->display));
    c->chunk = std::clamp<qsizetype>(static_cast<qsizetype>(maxRequest), 4096, 262144);
    XFixesSelectSelectionInput(c->display, c->window, c->clipboard,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(c->display);
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        XDestroyWindow(c->display, c->window);
        X11ErrorTrap::release(c->display);
        XCloseDisplay(c->display);
        return false;
    }
    connection_ = std::move(c);
    thread_ = std::thread([this] { serve(); });
    return true;
}

X11Clipboard::~X11Clipboard() {
    if (thread_.joinable()) {
        stopping_ = true;
        const eventfd_t one = 1;
        eventfd_write(wakeFd_, one);
        thread_.join();
    }
    if (connection_) {
        if (!connection_->broken) {
            XDestroyWindow(connection_->display, connection_->window);
        }
        X11ErrorTrap::release(connection_->display);
        XCloseDisplay(connection_->display);
    }
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
}

void X11Clipboard::serve() {
    X11ClipboardConnection& c = *connection_;
    while (!stopping_) {
        if (!c.broken && XPending(c.display) == 0) {
            // Woken by the server, a call, or the next stalled transfer's end.
            int timeout = -1;
            if (const auto next = c.expireTransfers()) {
                timeout = static_cast<int>(
                    std::clamp<std::int64_t>(std::chrono::ceil<std::chrono::milliseconds>(
                                                 *next - X11ClipboardConnection::SteadyClock::now())
                                                 .count(),
                                             0, 60'000));
            }
            pollfd fds[2] = {{ConnectionNumber(c.display), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
            poll(fds, 2, timeout);
        }
        eventfd_t ignored = 0;
        eventfd_read(wakeFd_, &ignored);
        // Events in batches, with the queued calls between them: however many requests
        // come, a call waits for one batch at most.
        for (int left = kEventBatch;
             !c.broken && left > 0 && (XQLength(c.display) > 0 || XPending(c.display) > 0);
             --left) {
            XEvent event;
            XNextEvent(c.display, &event);
            c.handle(event);
        }
        if (!c.broken) {
            c.expireTransfers();
            XFlush(c.display);
        }
        // One task at a time, so that a caller that gives up can still withdraw the ones
        // behind it.
        bool ranAny = false;
        for (;;) {
            std::shared_ptr<Task> task;
            {
                std::lock_guard lock(mutex_);
                if (tasks_.empty()) {
                    break;
                }
                task = std::move(tasks_.front());
                tasks_.pop_front();
                task->state = Task::State::running;
            }
            task->run(c, *task);
            {
                std::lock_guard lock(mutex_);
                task->state = Task::State::done;
            }
            finished_.notify_all();
            ranAny = true;
        }
        if (c.broken && !ranAny) {
            // Nothing left to serve: wait for the next call or for the end.
            pollfd wake{wakeFd_, POLLIN, 0};
            poll(&wake, 1, -1);
        }
    }
}

bool X11Clipboard::commit(Task& task) {
    std::lock_guard lock(mutex_);
    if (task.state == Task::State::abandoned) {
        return false;
    }
    task.state = Task::State::committed;
    return true;
}

bool X11Clipboard::call(std::function<void(X11ClipboardConnection&, Task&)> run,
                        std::chrono::milliseconds timeout) {
    auto task = std::make_shared<Task>();
    task->run = std::move(run);
    std::unique_lock lock(mutex_);
    tasks_.push_back(task);
    const eventfd_t one = 1;
    eventfd_write(wakeFd_, one);
    if (finished_.wait_for(lock, timeout, [&] { return task->state == Task::State::done; })) {
        return true;
    }
    switch (task->state) {
        case Task::State::queued:
            std::erase(tasks_, task);
            return false;
        case Task::State::running:
            task->state = Task::State::abandoned;
            return false;
        case Task::State::committed:
            // Its change is being made: a short step, waited for so the caller knows.
            finished_.wait(lock, [&] { return task->state == Task::State::done; });
            return true;
        case Task::State::abandoned:
        case Task::State::done:
            break;
    }
    return task->state == Task::State::done;
}

bool X11Clipboard::call(std::function<void(X11ClipboardConnection&)> run) {
    return call([run = std::move(run)](X11ClipboardConnection& c, Task&) { run(c); },
                std::chrono::duration_cast<std::chrono::milliseconds>(kCallTimeout));
}

void X11Clipboard::post(std::function<void(X11ClipboardConnection&)> run) {
    auto task = std::make_shared<Task>();
    task->run = [run = std::move(run)](X11ClipboardConnection& c, Task&) { run(c); };
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    const eventfd_t one = 1;
    eventfd_write(wakeFd_, one);
}

std::optional<std::int64_t> X11Clipboard::write(const Formats& formats) {
    auto result = std::make_shared<std::optional<std::int64_t>>();
    const bool finished = call(
        [this, formats, result](X11ClipboardConnection& c, Task& task) {
            if (c.broken) {
                return;
            }
            // The server's time for the ownership is the slow step; past it, the caller
            // either still waits (and learns the write's number) or has given up on it.
            const Time time = c.serverTime();
            if (!commit(task)) {
                return;
            }
            if (c.own(formats, time)) {
                *result = c.changes;
            }
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(kCallTimeout));
    if (!finished) {
        return std::nullopt;
    }
    return *result;
}

std::int64_t X11Clipboard::changeCount() {
    auto result = std::make_shared<std::int64_t>(0);
    const bool finished = call([result](X11ClipboardConnection& c) {
        if (!c.broken) {
            c.drain();
        }
        *result = c.changes;
    });
    // A count no write can produce, so an unanswered call never matches a remembered one.
    return finished ? *result : -1;
}

void X11Clipboard::stall(std::chrono::milliseconds duration) {
    post([duration](X11ClipboardConnection&) { std::this_thread::sleep_for(duration); });
}

bool X11Clipboard::handOverToManager(std::chrono::milliseconds bound) {
    auto handed = std::make_shared<bool>(false);
    call(
        [handed, bound](X11ClipboardConnection& c, Task&) {
            if (c.broken) {
                return;
            }
            c.drain();
            if (!c.owned || XGetSelectionOwner(c.display, c.clipboardManager) == None) {
                return;
            }
            // The manager asks us for the targets and their data, which waitFor serves, and
            // then answers the request.
            const Atom property = XInternAtom(c.display, "_HALVORO_SAVED", False);
            XConvertSelection(c.display, c.clipboardManager, c.saveTargets, property, c.window,
                              CurrentTime);
            XEvent event;
            *handed = c.waitFor(
                [&c](const XEvent& e) {
                    return e.type == SelectionNotify && e.xselection.requestor == c.window &&
                           e.xselection.selection == c.clipboardManager;
                },
                event, bound);
            *handed = *handed && event.xselection.property != None;
        },
        bound + std::chrono::seconds(1));
    return *handed;
}

}  // namespace halvoro
