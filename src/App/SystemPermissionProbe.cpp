/*
 * Reads the microphone, input-monitoring and accessibility permission state on a Linux desktop and
 * reports it through the changed and refreshed signals. refresh runs on the main thread and does
 * one of two things: it answers at once from the last reading when every watcher is quiet, or it
 * starts read on a one-thread pool and posts the result back to adopt. Connections keeps the
 * sound-server link, the cached XInput answer and the accessibility watch between readings. Only
 * that worker touches it. A refresh while a reading runs sets readAgain_, so exactly one more
 * reading follows when the current one lands.
 */
#include "App/SystemPermissionProbe.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>

#include "Platform/AccessibilityBusStatus.h"
#include "Support/Log.h"
#include "Support/MainThread.h"

// Xlib last: its macros (Status, None, ...) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <pulse/pulseaudio.h>

namespace halvoro {

namespace {

using namespace std::chrono_literals;

// Bounds each wait on the sound server separately. A reading that must connect and then list
// sources can therefore take about twice this.
constexpr auto kSoundServerTimeout = 2s;

// Runs `loop` until `finished` holds or the time is up, never blocking longer than that.
template <typename Predicate>
bool iterateUntil(pa_mainloop* loop, Predicate finished) {
    // The deadline is checked before every pass. Each poll lasts at most 100'000 microseconds, so
    // a wait overshoots by at most about one poll.
    const auto deadline = std::chrono::steady_clock::now() + kSoundServerTimeout;
    while (!finished()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        if (pa_mainloop_prepare(loop, 100'000) < 0 || pa_mainloop_poll(loop) < 0 ||
            pa_mainloop_dispatch(loop) < 0) {
            // A failure of the loop itself ends the wait as unfinished, and the caller then sees
            // its predicate still false.
            return false;
        }
    }
    return true;
}

// Filled by countSource during one source-list query. done turns true only on the end-of-list
// call, so a query that times out leaves it false.
struct SourceCount {
    bool done = false;
    int inputs = 0;
};

// The server calls this once per source and once more with eol nonzero to end the list. Sources
// with a monitor_of_sink mirror an output and are not counted. For example, a server with one sink
// monitor and one microphone yields inputs = 1.
void countSource(pa_context*, const pa_source_info* info, int eol, void* userdata) {
    auto* count = static_cast<SourceCount*>(userdata);
    if (eol != 0) {
        count->done = true;
        return;
    }
    if (info != nullptr && info->monitor_of_sink == PA_INVALID_INDEX) {
        ++count->inputs;
    }
}

// Opens its own connection to the display named by DISPLAY and closes it before returning. Without
// a display the answer is false.
bool xInput21Available() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    bool available = false;
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) {
        // XIQueryVersion is given the version the client supports and overwrites it with the
        // server's. A server answering 2.0 fails the test below, while 2.2 or 3.0 pass.
        int major = 2;
        int minor = 1;
        available = XIQueryVersion(display, &major, &minor) == Success &&
                    (major > 2 || (major == 2 && minor >= 1));
    }
    XCloseDisplay(display);
    return available;
}

// Either variable is enough, so a session that reports x11 but has WAYLAND_DISPLAY set counts as
// Wayland.
bool isWaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

// What the readings keep from one to the next, so the walkthrough's poll costs no round trip
// while nothing changes: the sound server tells the connection when a source comes or goes,
// and the list is asked for again only then. Only the probe's worker touches it, one reading
// at a time.
struct SystemPermissionProbe::Connections {
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    // Set by the server's source events; the list is read again at the next reading.
    bool sourcesStale = true;
    bool hasInput = false;
    // The X server's extensions do not change while it runs.
    std::optional<bool> xInput21;
    bool accessibilityWatched = false;
    bool accessibility = false;

    Connections() = default;
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;
    // hangUp runs first because the context uses the loop's API and must be disconnected before
    // the loop is freed.
    ~Connections() {
        hangUp();
        if (loop != nullptr) {
            pa_mainloop_free(loop);
        }
    }

    void hangUp() {
        if (context != nullptr) {
            // The callback is cleared before the disconnect, so no event reaches this object from
            // then on.
            pa_context_set_subscribe_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
        // A new connection carries no event history, so the next reading must list the sources
        // again.
        sourcesStale = true;
    }

    static void onSourceEvent(pa_context*, pa_subscription_event_type_t, uint32_t, void* userdata) {
        static_cast<Connections*>(userdata)->sourcesStale = true;
    }

    // Handles what the server sent since the last reading (source events, a hang-up)
    // without waiting for anything more.
    void takePending() {
        // Bounded: a server that keeps sending is read again at the next reading.
        for (int round = 0; round < 64 && pa_mainloop_iterate(loop, 0, nullptr) > 0; ++round) {
        }
    }

    // Reuses the context when it is still ready after pending events are drained. Otherwise it
    // tears the context down and makes one fresh attempt, waiting up to kSoundServerTimeout. The
    // loop is created once and kept for the life of Connections.
    bool connected() {
        if (loop == nullptr && (loop = pa_mainloop_new()) == nullptr) {
            return false;
        }
        if (context != nullptr) {
            takePending();
            if (pa_context_get_state(context) == PA_CONTEXT_READY) {
                return true;
            }
        }
        hangUp();
        context = pa_context_new(pa_mainloop_get_api(loop), "Halvoro permission check");
        if (context == nullptr ||
            pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            hangUp();
            return false;
        }
        pa_context* const connecting = context;
        const bool answered = iterateUntil(loop, [connecting] {
            const pa_context_state_t state = pa_context_get_state(connecting);
            // Stops on ready or on any failed or terminated state, so a refused connection ends at
            // once instead of waiting out the timeout.
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        if (!answered || pa_context_get_state(context) != PA_CONTEXT_READY) {
            hangUp();
            return false;
        }
        // sourcesStale is already true from hangUp, so the first reading on this connection lists
        // sources whatever events arrive.
        pa_context_set_subscribe_callback(context, onSourceEvent, this);
        // The subscribe reply is not awaited. Events arrive through onSourceEvent in later loop
        // iterations, such as takePending's.
        if (pa_operation* op =
                pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SOURCE, nullptr, nullptr)) {
            pa_operation_unref(op);
        }
        return true;
    }

    // Returns the cached hasInput while no source event came since the last list. Otherwise it
    // lists the sources and counts the ones that are not monitors.
    bool soundServerHasInput() {
        if (!connected()) {
            return false;
        }
        if (!sourcesStale) {
            return hasInput;
        }
        // Events that come during the query mark the list stale again.
        sourcesStale = false;
        SourceCount count;
        if (pa_operation* op = pa_context_get_source_info_list(context, countSource, &count)) {
            iterateUntil(loop, [&count] { return count.done; });
            // Cancelled even after a timeout, so countSource is never called later with the
            // address of the local count that is gone by then.
            pa_operation_cancel(op);
            pa_operation_unref(op);
        }
        if (!count.done) {
            // A server that stopped answering: the next reading connects afresh.
            hangUp();
            return false;
        }
        hasInput = count.inputs > 0;
        return hasInput;
    }

    // The first call opens a display connection; later calls return the kept answer.
    bool inputMonitoring() {
        if (!xInput21) {
            xInput21 = xInput21Available();
        }
        return *xInput21;
    }
};

// The session type is read once here. Connections is created here but used only by readings on
// pool_.
SystemPermissionProbe::SystemPermissionProbe(QObject* parent)
    : PermissionProbing(parent),
      waylandSession_(isWaylandSession()),
      connections_(std::make_unique<Connections>()) {
    // A single thread runs readings and the accessibility enable of openPrivacyPane one after
    // another, so Connections is never used by two at once.
    pool_.setMaxThreadCount(1);
}

SystemPermissionProbe::~SystemPermissionProbe() {
    // Waits out any running task before the members go, since tasks use connections_ and post back
    // to this object.
    pool_.waitForDone();
}

const std::vector<SystemPermissionProbe::SoundSettingsProgram>&
SystemPermissionProbe::soundSettingsPrograms() {
    // The order sets priority: read keeps the first one found on PATH.
    static const std::vector<SoundSettingsProgram> programs = {
        {"gnome-control-center", {"sound"}}, {"systemsettings", {"kcm_pulseaudio"}},
        {"pavucontrol", {"--tab=4"}},        {"pavucontrol-qt", {}},
        {"mate-volume-control", {}},         {"cinnamon-settings", {"sound"}},
    };
    return programs;
}

PermissionState SystemPermissionProbe::current() const {
    return state_;
}

bool SystemPermissionProbe::hasSoundSettings() const {
    return soundSettings_.has_value();
}

// Only marks the switch stale; the next reading asks the bus again.
void SystemPermissionProbe::accessibilitySwitched() {
    accessibilityStale_ = true;
}

// On the probe's worker.
SystemPermissionProbe::Reading SystemPermissionProbe::read() {
    Connections& connections = *connections_;
    Reading reading;
    reading.state.microphone = connections.soundServerHasInput();
    // Under Wayland the answer is false without touching X, so no display is opened there.
    reading.state.inputMonitoring = !waylandSession_ && connections.inputMonitoring();
    if (!connections.accessibilityWatched) {
        // Watched before the first ask, so no change falls between the two.
        connections.accessibilityWatched =
            AccessibilityBusStatus::watch(this, SLOT(accessibilitySwitched()));
    }
    // While the watch could not be set up, every reading asks the bus, since no change would be
    // signalled. Otherwise it asks only after accessibilitySwitched. exchange clears the flag as
    // it reads it, so a switch that comes in later is kept for the next reading.
    if (!connections.accessibilityWatched || accessibilityStale_.exchange(false)) {
        using Switch = AccessibilityBusStatus::Switch;
        const Switch enabled = AccessibilityBusStatus::isEnabled();
        // These two answers keep the flag set, so the next reading asks again rather than relying
        // on them.
        if (enabled == Switch::missing || enabled == Switch::unanswered) {
            accessibilityStale_ = true;
        }
        // A bus that did not answer says nothing about the switch: the last reading stands.
        if (enabled != Switch::unanswered) {
            // A missing bus counts as off.
            connections.accessibility = enabled == Switch::on;
        }
    }
    reading.state.accessibility = connections.accessibility;
    reading.accessibilityWatched = connections.accessibilityWatched;
    // Looked up on every reading that runs, keeping the full path and the candidate's arguments of
    // the first match.
    for (const SoundSettingsProgram& candidate : soundSettingsPrograms()) {
        const QString path = QStandardPaths::findExecutable(candidate.program);
        if (!path.isEmpty()) {
            reading.soundSettings = SoundSettingsProgram{path, candidate.arguments};
            break;
        }
    }
    return reading;
}

// True only from the third refresh on, once the second has created the watchers and recorded the
// starting count. It also requires that the accessibility watch is set and quiet, no PATH folder
// changed, and the source watcher's count still equals the one taken when the last reading
// started.
bool SystemPermissionProbe::unchangedSinceReading() const {
    return hasReading_ && accessibilityWatched_ && !accessibilityStale_ && !programsStale_ &&
           sources_ && sourcesAtReading_ && sources_->changes() == sourcesAtReading_;
}

void SystemPermissionProbe::refresh() {
    // A refresh during a reading folds into a single extra reading after it, however many arrive.
    if (reading_) {
        readAgain_ = true;
        return;
    }
    if (unchangedSinceReading()) {
        // Posted rather than emitted directly, so refreshed always comes after refresh returns, as
        // it does after a real reading.
        postTo(this, [this] { emit refreshed(state_); });
        return;
    }
    // The watchers start at the second refresh, so a single check at startup sets none of them up.
    if (hasReading_ && !sources_) {
        sources_ = std::make_unique<SoundSourceWatcher>();
        programs_ = std::make_unique<QFileSystemWatcher>();
        for (const QString& folder :
             qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            // Only folders that exist now are watched; a PATH entry created later is not followed.
            if (QFileInfo(folder).isDir()) {
                programs_->addPath(folder);
            }
        }
        connect(programs_.get(), &QFileSystemWatcher::directoryChanged, this,
                [this] { programsStale_ = true; });
    }
    // Cleared because this reading looks the programs up again. A folder change from now on sets
    // it and forces the next reading.
    programsStale_ = !programs_;
    // Taken before the reading: a change while it runs makes the next one read again.
    const std::optional<std::uint64_t> sources =
        sources_ ? sources_->changes() : std::optional<std::uint64_t>();
    reading_ = true;
    pool_.start([this, sources] {
        // read runs on the pool thread. Its result is copied into the posted call and applied on
        // this object's thread.
        Reading reading = read();
        // The pool is drained before this object goes, so `this` outlives the post.
        postTo(this, [this, reading, sources] {
            reading_ = false;
            // Recorded only when the reading lands, so later checks compare against the count
            // taken before this reading started.
            sourcesAtReading_ = sources;
            accessibilityWatched_ = reading.accessibilityWatched;
            adopt(reading);
            if (readAgain_) {
                readAgain_ = false;
                // Runs again now that reading_ is false. It may still answer from this reading if
                // nothing changed in between.
                refresh();
            }
        });
    });
}

// changed fires on the first reading even if the state equals the default, and later only on a
// difference. refreshed fires on every reading.
void SystemPermissionProbe::adopt(const Reading& reading) {
    soundSettings_ = reading.soundSettings;
    const bool first = !hasReading_;
    hasReading_ = true;
    if (first || reading.state != state_) {
        state_ = reading.state;
        emit changed(state_);
    }
    emit refreshed(state_);
}

void SystemPermissionProbe::openPrivacyPane(const QString& pane,
                                            std::function<void(PaneResult)> done) {
    // Each branch below ends through finish exactly once. done may be empty, and a refresh follows
    // every attempt to pick up what the user changed.
    const auto finish = [this, done](PaneResult result) {
        if (done) {
            done(result);
        }
        refresh();
    };
    if (pane == QLatin1String("Privacy_Microphone")) {
        if (!soundSettings_) {
            qCInfo(Log::app()) << "openPrivacyPane: no sound settings program found";
            finish(PaneResult::none);
            return;
        }
        // Started detached and not followed afterwards, so opened only means the program started.
        const bool started =
            QProcess::startDetached(soundSettings_->program, soundSettings_->arguments);
        if (!started) {
            qCWarning(Log::app()).noquote()
                << "openPrivacyPane: could not start" << soundSettings_->program;
        }
        finish(started ? PaneResult::opened : PaneResult::refused);
        return;
    }
    if (pane == QLatin1String("Privacy_Accessibility")) {
        // Queued on the pool behind any running reading. The result returns to this object's
        // thread before done runs.
        pool_.start([this, finish] {
            const bool enabled =
                AccessibilityBusStatus::enable() == AccessibilityBusStatus::Change::done;
            postTo(this, [finish, enabled] {
                if (!enabled) {
                    qCWarning(Log::app()) << "openPrivacyPane: accessibility could not be enabled";
                }
                finish(enabled ? PaneResult::enabled : PaneResult::refused);
            });
        });
        return;
    }
    qCInfo(Log::app()).noquote() << "openPrivacyPane: nothing to open for" << pane
                                 << "on this desktop";
    finish(PaneResult::none);
}

}  // namespace halvoro
