// The accessibility library's headers come first: they use names Qt defines as macros.
#include <atspi/atspi.h>
// After the library's main header, which this one needs before it.
#include <atspi/atspi-gmain.h>
#include <dlfcn.h>

#include "Platform/AtspiClient.h"

#include <QList>
#include <atomic>
#include <chrono>
#include <future>

#include "Support/Log.h"

namespace {

// The client's own event context, while its thread runs.
std::atomic<GMainContext*> clientContext = nullptr;
// Set by the override below whenever the library's own call reaches it. A library linked
// so that its internal calls bind within itself (-Bsymbolic-functions, LTO) never does.
std::atomic<bool> overrideReached = false;
// Tests stand in for such a library: the override then acts as if it were not there.
std::atomic<bool> overrideBypassed = false;
// True on the client's thread only: calls from other threads (a toolkit's accessibility
// bridge in this process imports the same symbol) are left as they asked.
thread_local bool onClientThread = false;

}  // namespace

// The library attaches the direct connection it opens to each application to the
// process-wide default context, which the main thread's event loop runs: a call that waits
// on a hung application would then hold up the main thread as well, waiting for the
// connection's lock. Every connection is watched from the client's context instead. The
// build exports this definition so the library's own calls reach it (see CMakeLists.txt).
extern "C" void atspi_dbus_connection_setup_with_g_main(DBusConnection* connection,
                                                        GMainContext* context) {
    using Setup = void (*)(DBusConnection*, GMainContext*);
    static const auto library =
        reinterpret_cast<Setup>(dlsym(RTLD_NEXT, "atspi_dbus_connection_setup_with_g_main"));
    if (onClientThread && !overrideBypassed.load()) {
        overrideReached = true;
        GMainContext* const own = clientContext.load();
        if (own && (!context || context == g_main_context_default())) {
            context = own;
        }
    }
    if (library) {
        library(connection, context);
    }
}

namespace halvoro {

namespace {

constexpr auto kCallTimeout = std::chrono::seconds(4);
constexpr int kBusTimeoutMs = 1500;
constexpr int kSearchBudget = 4000;  // accessible objects visited per search at most

int statusOf(GError* error) {
    if (!error) {
        return 0;
    }
    const int code = error->code != 0 ? error->code : -1;
    g_error_free(error);
    return code;
}

bool hasState(AtspiAccessible* accessible, AtspiStateType state) {
    AtspiStateSet* states = atspi_accessible_get_state_set(accessible);
    if (!states) {
        return false;
    }
    const bool result = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return result;
}

// Depth-first search for the focused descendant, through showing objects only.
AtspiAccessible* findFocused(AtspiAccessible* node, int& budget) {
    if (--budget < 0) {
        return nullptr;
    }
    GError* error = nullptr;
    const int children = atspi_accessible_get_child_count(node, &error);
    if (statusOf(error) != 0) {
        return nullptr;
    }
    for (int i = 0; i < children && budget >= 0; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, &error);
        if (statusOf(error) != 0 || !child) {
            continue;
        }
        AtspiStateSet* states = atspi_accessible_get_state_set(child);
        const bool focused = states && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
        const bool showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
        if (states) {
            g_object_unref(states);
        }
        if (focused) {
            return child;
        }
        if (showing) {
            if (AtspiAccessible* found = findFocused(child, budget)) {
                g_object_unref(child);
                return found;
            }
        }
        g_object_unref(child);
    }
    return nullptr;
}

class FocusedElement final : public AtspiClient::Element {
  public:
    FocusedElement(AtspiAccessible* accessible, int status)
        : accessible_(accessible), status_(status) {}
    ~FocusedElement() override {
        if (accessible_) {
            g_object_unref(accessible_);
        }
    }
    FocusedElement(const FocusedElement&) = delete;
    FocusedElement& operator=(const FocusedElement&) = delete;

    bool present() const override { return accessible_ != nullptr; }
    int lookupStatus() const override { return status_; }

    std::optional<QString> text() const override {
        AtspiText* text = textInterface();
        if (!text) {
            return std::nullopt;
        }
        GError* error = nullptr;
        gchar* contents = atspi_text_get_text(text, 0, -1, &error);
        g_object_unref(text);
        if (statusOf(error) != 0 || !contents) {
            g_free(contents);
            return std::nullopt;
        }
        QString result = QString::fromUtf8(contents);
        g_free(contents);
        return result;
    }

    std::optional<QString> selectedText() const override {
        AtspiText* text = textInterface();
        if (!text) {
            return std::nullopt;
        }
        std::optional<QString> result;
        GError* error = nullptr;
        const int count = atspi_text_get_n_selections(text, &error);
        if (statusOf(error) == 0 && count > 0) {
            AtspiRange* range = atspi_text_get_selection(text, 0, &error);
            if (statusOf(error) == 0 && range && range->end_offset > range->start_offset) {
                gchar* selected =
                    atspi_text_get_text(text, range->start_offset, range->end_offset, &error);
                if (statusOf(error) == 0 && selected && selected[0] != '\0') {
                    result = QString::fromUtf8(selected);
                }
                g_free(selected);
            }
            g_free(range);
        }
        g_object_unref(text);
        return result;
    }

    int replaceSelection(const QString& inserted) override {
        AtspiEditableText* editable =
            accessible_ ? atspi_accessible_get_editable_text_iface(accessible_) : nullptr;
        AtspiText* text = textInterface();
        int status = -1;
        if (editable && text) {
            GError* error = nullptr;
            int position = atspi_text_get_caret_offset(text, &error);
            status = statusOf(error);
            const int selections = status == 0 ? atspi_text_get_n_selections(text, &error) : 0;
            status = status == 0 ? statusOf(error) : status;
            if (status == 0 && selections > 0) {
                AtspiRange* range = atspi_text_get_selection(text, 0, &error);
                status = statusOf(error);
                if (status == 0 && range && range->end_offset > range->start_offset) {
                    atspi_editable_text_delete_text(editable, range->start_offset,
                                                    range->end_offset, &error);
                    status = statusOf(error) == 0 ? 0 : kNoReply;
                    position = range->start_offset;
                }
                g_free(range);
            }
            if (status == 0) {
                atspi_editable_text_insert_text(editable, std::max(position, 0),
                                                inserted.toUtf8().constData(),
                                                insertLength(inserted), &error);
                status = statusOf(error) == 0 ? 0 : kNoReply;
            }
        }
        if (text) {
            g_object_unref(text);
        }
        if (editable) {
            g_object_unref(editable);
        }
        return status;
    }

    int setText(const QString& contents) override {
        AtspiEditableText* editable =
            accessible_ ? atspi_accessible_get_editable_text_iface(accessible_) : nullptr;
        if (!editable) {
            return -1;
        }
        GError* error = nullptr;
        const QByteArray utf8 = contents.toUtf8();
        const gboolean done =
            atspi_editable_text_set_text_contents(editable, utf8.constData(), &error);
        g_object_unref(editable);
        if (statusOf(error) != 0) {
            return kNoReply;
        }
        return done ? 0 : -1;
    }

  private:
    // The length in bytes of UTF-8, the unit the library documents and GTK reads; Qt's
    // bridge reads it in UTF-16 units and cuts or pads the text to that count.
    gint insertLength(const QString& text) const {
        bool qt = false;
        if (AtspiAccessible* app = atspi_accessible_get_application(accessible_, nullptr)) {
            gchar* toolkit = atspi_accessible_get_toolkit_name(app, nullptr);
            qt = toolkit && g_ascii_strcasecmp(toolkit, "Qt") == 0;
            g_free(toolkit);
            g_object_unref(app);
        }
        return static_cast<gint>(qt ? text.size() : text.toUtf8().size());
    }

    AtspiText* textInterface() const {
        return accessible_ ? atspi_accessible_get_text_iface(accessible_) : nullptr;
    }

    AtspiAccessible* accessible_;
    int status_;
};

FocusedElement locateFocused(std::optional<std::int64_t> pid) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop) {
        return FocusedElement(nullptr, -1);
    }
    GError* error = nullptr;
    const int apps = atspi_accessible_get_child_count(desktop, &error);
    if (const int status = statusOf(error); status != 0) {
        g_object_unref(desktop);
        return FocusedElement(nullptr, status);
    }
    int budget = kSearchBudget;
    AtspiAccessible* found = nullptr;
    // Active windows first; then, for a front application that marks none, any window.
    for (const bool activeOnly : {true, false}) {
        for (int i = 0; i < apps && !found; ++i) {
            AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, &error);
            if (statusOf(error) != 0 || !app) {
                continue;
            }
            // Fresh answers on every call: nothing the bus told us earlier is trusted.
            atspi_accessible_set_cache_mask(app, ATSPI_CACHE_NONE);
            const bool wanted = !pid || atspi_accessible_get_process_id(app, nullptr) == *pid;
            const int windows = wanted ? atspi_accessible_get_child_count(app, nullptr) : 0;
            for (int w = 0; w < windows && !found; ++w) {
                AtspiAccessible* window = atspi_accessible_get_child_at_index(app, w, nullptr);
                if (!window) {
                    continue;
                }
                if (!activeOnly || hasState(window, ATSPI_STATE_ACTIVE)) {
                    found = hasState(window, ATSPI_STATE_FOCUSED) ? g_object_ref(window)
                                                                  : findFocused(window, budget);
                }
                g_object_unref(window);
            }
            g_object_unref(app);
        }
        if (found) {
            break;
        }
    }
    g_object_unref(desktop);
    return FocusedElement(found, 0);
}

}  // namespace

AtspiClient& AtspiClient::instance() {
    // Never destroyed: a call still stuck in another application must not outlive it.
    static AtspiClient* client = new AtspiClient;
    return *client;
}

AtspiClient::AtspiClient() : context_(g_main_context_new()) {
    thread_ = std::thread([this] { serve(); });
}

AtspiClient::~AtspiClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    g_main_context_wakeup(context_);
    thread_.join();
    clientContext = nullptr;
    g_main_context_unref(context_);
}

void AtspiClient::bypassOverrideForTesting() {
    overrideBypassed = true;
}

void AtspiClient::serve() {
    onClientThread = true;
    g_main_context_push_thread_default(context_);
    clientContext = context_;
    // The library sets up its bus connection through the override, if it reaches it.
    const bool initialized = atspi_init() == 0;
    if (initialized) {
        // Moves the bus connection to this thread's context, override or not.
        atspi_set_main_context(context_);
        atspi_set_timeout(kBusTimeoutMs, kBusTimeoutMs * 2);
    }
    ready_ = initialized && overrideReached.load();
    if (initialized && !ready_) {
        // The connection the library opens to each application would be watched from the
        // main thread's context, where a hung application would hold the main thread up
        // behind this thread's call: other applications are not read at all.
        qCWarning(Log::injector())
            << "accessibility: the library bypasses our connection setup; reading other "
               "applications is off so that a hung application cannot stall the app";
    }
    for (;;) {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) {
            task();
        }
        // Sleeps until the bus sends something or a task comes (a wake-up that came
        // since the check above makes it return at once), so nothing piles up and an idle
        // client costs nothing.
        g_main_context_iteration(context_, TRUE);
    }
    g_main_context_pop_thread_default(context_);
}

AtspiClient::Call AtspiClient::withFocusedElement(std::optional<std::int64_t> pid, Kind kind,
                                                  std::function<void(Element&)> task) {
    const auto k = static_cast<std::size_t>(kind);
    auto done = std::make_shared<std::promise<void>>();
    auto givenUp = std::make_shared<bool>(false);  // under `mutex_`
    std::future<void> finished = done->get_future();
    {
        std::lock_guard lock(mutex_);
        if (abandoned_[k] > 0 && pending_[k] > abandoned_[k]) {
            return Call::busy;
        }
        ++pending_[k];
        tasks_.push_back([this, pid, k, task = std::move(task), done, givenUp] {
            if (ready_) {
                FocusedElement element = locateFocused(pid);
                task(element);
            } else {
                FocusedElement nothing(nullptr, -1);
                task(nothing);
            }
            std::lock_guard lock(mutex_);
            --pending_[k];
            if (*givenUp) {
                --abandoned_[k];  // the application answers again
            }
            done->set_value();
        });
    }
    g_main_context_wakeup(context_);
    if (finished.wait_for(kCallTimeout) == std::future_status::ready) {
        return Call::finished;
    }
    std::lock_guard lock(mutex_);
    if (finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        return Call::finished;
    }
    *givenUp = true;
    ++abandoned_[k];
    return Call::timedOut;
}

}  // namespace halvoro
