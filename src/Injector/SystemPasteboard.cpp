#include "Injector/SystemPasteboard.h"

#include "Platform/X11Clipboard.h"

namespace halvoro {

SystemPasteboard::SystemPasteboard() : clipboard_(X11Clipboard::shared()) {}

std::optional<PasteboardSnapshot> SystemPasteboard::snapshot() {
    if (!clipboard_) {
        return std::nullopt;
    }
    auto items = clipboard_->read();
    if (!items) {
        return std::nullopt;
    }
    return PasteboardSnapshot{clipboard_->changeCount(), std::move(*items)};
}

void SystemPasteboard::writeString(const QString& text) {
    if (!clipboard_) {
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    X11Clipboard::Formats formats{
        {QStringLiteral("UTF8_STRING"), utf8},
        {QStringLiteral("text/plain;charset=utf-8"), utf8},
        {QStringLiteral("text/plain"), utf8},
        {QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret")},
    };
    const bool latin1 =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xff; });
    if (latin1) {
        formats.emplace(QStringLiteral("STRING"), text.toLatin1());
    }
    clipboard_->write(formats);
}

void SystemPasteboard::restore(const PasteboardSnapshot& snapshot) {
    if (clipboard_) {
        clipboard_->write(snapshot.items.empty() ? X11Clipboard::Formats{}
                                                 : snapshot.items.front());
    }
}

std::int64_t SystemPasteboard::changeCount() {
    return clipboard_ ? clipboard_->changeCount() : 0;
}

PasteboardSnapshotting::FetchWatch SystemPasteboard::watchFetches() {
    if (!clipboard_) {
        return {0, -1, 0};
    }
    const X11Clipboard::Watch watch = clipboard_->watchFetches();
    return {watch.mark, watch.changes, watch.client};
}

PasteboardSnapshotting::Fetch SystemPasteboard::waitForFetch(const FetchWatch& watch,
                                                             std::chrono::nanoseconds timeout) {
    if (!clipboard_) {
        return Fetch::none;
    }
    switch (clipboard_->waitForFetch(
        {watch.mark, watch.changeCount, static_cast<unsigned long>(watch.application)}, timeout)) {
        case X11Clipboard::Fetched::byFocused:
            return Fetch::byApplication;
        case X11Clipboard::Fetched::byAnother:
            return Fetch::byAnother;
        case X11Clipboard::Fetched::none:
            break;
    }
    return Fetch::none;
}

}  // namespace halvoro
