/*
 * Adapts the shared X11Clipboard to PasteboardSnapshotting, converting watches, fetch results and
 * restore outcomes between the two sets of types. Each method first checks clipboard_, which is
 * empty without a display. When it is empty, the method gives its interface's empty answer: no
 * snapshot, no write, a zero mark, none, false, failed, or an empty handover. Writes offer the
 * text as UTF-8 under several targets plus a password-manager hint, and as Latin-1 STRING only
 * when every character fits.
 */
#include "Injector/SystemPasteboard.h"

#include "Platform/X11Clipboard.h"

namespace halvoro {

namespace {

// The application id is narrowed to unsigned long as the X client id, where 0 still means any.
X11Clipboard::Watch toWatch(const PasteboardSnapshotting::FetchWatch& watch) {
    return {watch.mark, watch.write, static_cast<unsigned long>(watch.application)};
}

// Maps each outcome one to one; failed, and any value outside the switch, comes out as failed.
PasteboardSnapshotting::Restored toRestored(X11Clipboard::Restored restored) {
    using R = PasteboardSnapshotting::Restored;
    switch (restored) {
        case X11Clipboard::Restored::putBack:
            return R::putBack;
        case X11Clipboard::Restored::putBackOverCopy:
            return R::putBackOverCopy;
        case X11Clipboard::Restored::takenByFocused:
            return R::takenByFocused;
        case X11Clipboard::Restored::takenWithOther:
            return R::takenWithOther;
        case X11Clipboard::Restored::takenUnreadable:
            return R::takenUnreadable;
        case X11Clipboard::Restored::emptied:
            return R::emptied;
        case X11Clipboard::Restored::failed:
            break;
    }
    return R::failed;
}

}  // namespace

SystemPasteboard::SystemPasteboard() : clipboard_(X11Clipboard::shared()) {}

std::optional<PasteboardSnapshot> SystemPasteboard::snapshot() {
    if (!clipboard_) {
        return std::nullopt;
    }
    // An empty read() result means the clipboard could not be read, which becomes no snapshot.
    auto items = clipboard_->read();
    if (!items) {
        return std::nullopt;
    }
    return PasteboardSnapshot{clipboard_->changeCount(), std::move(*items)};
}

std::optional<std::int64_t> SystemPasteboard::writeString(const QString& text) {
    if (!clipboard_) {
        return std::nullopt;
    }
    // The same UTF-8 bytes go under each text target, so a reader asking for any of them gets the
    // text.
    const QByteArray utf8 = text.toUtf8();
    // x-kde-passwordManagerHint set to "secret" asks KDE clipboard managers not to keep the text.
    X11Clipboard::Formats formats{
        {QStringLiteral("UTF8_STRING"), utf8},
        {QStringLiteral("text/plain;charset=utf-8"), utf8},
        {QStringLiteral("text/plain"), utf8},
        {QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret")},
    };
    // STRING is Latin-1, so it is offered only when every UTF-16 unit is at most 0xff. "café" gets
    // it and "a→b" does not; an empty text gets it too.
    const bool latin1 =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xff; });
    if (latin1) {
        formats.emplace(QStringLiteral("STRING"), text.toLatin1());
    }
    return clipboard_->write(formats);
}

// Without a clipboard the write is still echoed back, with mark and application both 0.
PasteboardSnapshotting::FetchWatch SystemPasteboard::watchFetches(std::int64_t write) {
    if (!clipboard_) {
        return {0, write, 0};
    }
    const X11Clipboard::Watch watch = clipboard_->watchFetches(write);
    return {watch.mark, watch.write, watch.client};
}

PasteboardSnapshotting::Fetch SystemPasteboard::waitForFetch(const FetchWatch& watch,
                                                             std::chrono::nanoseconds timeout,
                                                             std::stop_token stop) {
    if (!clipboard_) {
        return Fetch::none;
    }
    // byFocused becomes byApplication; none, and any value not listed, becomes none.
    switch (clipboard_->waitForFetch(toWatch(watch), timeout, std::move(stop))) {
        case X11Clipboard::Fetched::byFocused:
            return Fetch::byApplication;
        case X11Clipboard::Fetched::byAnother:
            return Fetch::byAnother;
        case X11Clipboard::Fetched::handsChanged:
            return Fetch::handsChanged;
        case X11Clipboard::Fetched::none:
            break;
    }
    return Fetch::none;
}

void SystemPasteboard::waitForQuiet(const FetchWatch& watch, std::chrono::nanoseconds quiet,
                                    std::chrono::nanoseconds cap, std::stop_token stop) {
    if (clipboard_) {
        clipboard_->waitForQuiet(toWatch(watch), quiet, cap, std::move(stop));
    }
}

bool SystemPasteboard::waitForCopier(const FetchWatch& watch, std::chrono::nanoseconds quiet,
                                     std::chrono::nanoseconds cap, std::stop_token stop) {
    // False without a clipboard, the same as when no copier was seen.
    return clipboard_ && clipboard_->waitForCopier(toWatch(watch), quiet, cap, std::move(stop));
}

void SystemPasteboard::restoreUnlessTaken(const FetchWatch& watch,
                                          const PasteboardSnapshot& earlier, const QString& pasted,
                                          std::function<void(Restored)> done) {
    // Here `done` runs at once on the calling thread, not later.
    if (!clipboard_) {
        done(Restored::failed);
        return;
    }
    // Only the first item is restored, and an empty snapshot restores an empty format map. The
    // wrapper converts the clipboard's outcome before calling `done`.
    clipboard_->restoreUnlessTaken(
        toWatch(watch), earlier.items.empty() ? X11Clipboard::Formats{} : earlier.items.front(),
        pasted,
        [done = std::move(done)](X11Clipboard::Restored restored) { done(toRestored(restored)); });
}

PasteboardSnapshotting::Handover SystemPasteboard::handover(const FetchWatch& watch) {
    if (!clipboard_) {
        return {};
    }
    X11Clipboard::Handover seen = clipboard_->handover(toWatch(watch));
    // The fields are copied across as they are, with ownerText moved out of the local.
    return {seen.changedAt, seen.fetched, seen.lastFocusedFetch, std::move(seen.ownerText)};
}

}  // namespace halvoro
