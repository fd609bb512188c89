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

}  // namespace halvoro
