// Reading what another client owns, whole, so that it can be given back.
#include "Platform/X11Clipboard.h"

#include <QStringList>

// Xlib last: its macros clash with Qt's names.
#include "Platform/X11ClipboardConnection.h"

namespace halvoro {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A snapshot is read whole within this time (inside the call's own bound) and this size.
constexpr auto kSnapshotBound = std::chrono::milliseconds(4500);
constexpr qsizetype kSnapshotCap = qsizetype{64} * 1024 * 1024;

}  // namespace

namespace {

// Images come in every format the owner can encode; one lossless one gives them back.
const char* const kImagePreference[] = {"image/png", "image/tiff", "image/bmp", "image/x-bmp"};

bool isImage(const QString& name) {
    return name.startsWith(QLatin1String("image/")) ||
           name == QLatin1String("application/x-qt-image");
}

// Targets that name a conversion or an action rather than the content.
bool isMetaTarget(const QString& name) {
    static const QStringList names{
        QStringLiteral("TARGETS"),      QStringLiteral("TIMESTAMP"),    QStringLiteral("MULTIPLE"),
        QStringLiteral("SAVE_TARGETS"), QStringLiteral("DELETE"),       QStringLiteral("PIXMAP"),
        QStringLiteral("BITMAP"),       QStringLiteral("DRAWABLE"),     QStringLiteral("COLORMAP"),
        QStringLiteral("LENGTH"),       QStringLiteral("CLIENT_WINDOW")};
    return name.isEmpty() || names.contains(name) || name.startsWith(QLatin1String("INSERT_"));
}

// The targets whose data give the same content back: every non-image target, and of the
// images one lossless format (else the first one offered).
QStringList targetsToKeep(const QStringList& offered) {
    QStringList kept;
    QString image;
    for (const char* preferred : kImagePreference) {
        if (offered.contains(QLatin1String(preferred))) {
            image = QLatin1String(preferred);
            break;
        }
    }
    for (const QString& name : offered) {
        if (isMetaTarget(name) || kept.contains(name)) {
            continue;
        }
        if (isImage(name)) {
            if (image.isEmpty() && name.startsWith(QLatin1String("image/"))) {
                image = name;
            }
            continue;
        }
        kept << name;
    }
    if (!image.isEmpty()) {
        kept << image;
    }
    return kept;
}

}  // namespace

std::optional<std::vector<X11Clipboard::Formats>> X11Clipboard::read() {
    auto result = std::make_shared<std::optional<std::vector<Formats>>>();
    const auto deadline = SteadyClock::now() + kSnapshotBound;
    const bool finished = call([result, deadline](X11ClipboardConnection& c) {
        if (c.broken) {
            return;
        }
        const Window owner = XGetSelectionOwner(c.display, c.clipboard);
        if (owner == None) {
            *result = std::vector<Formats>{};
            return;
        }
        if (owner == c.window) {
            *result = c.owned && !c.content.empty() ? std::vector<Formats>{c.ownedFormats()}
                                                    : std::vector<Formats>{};
            return;
        }
        const std::int64_t changesBefore = c.changes;
        const auto list = c.convert(c.targets, deadline, kSnapshotCap);
        if (list.status != X11ClipboardConnection::Converted::ok || list.format != 32) {
            return;
        }
        const auto* atoms = reinterpret_cast<const long*>(list.data.constData());
        const qsizetype count = list.data.size() / static_cast<qsizetype>(sizeof(long));
        // The names in one round trip, however many targets the owner offers.
        std::vector<Atom> listed;
        for (qsizetype i = 0; i < count; ++i) {
            if (atoms[i] != None) {
                listed.push_back(static_cast<Atom>(atoms[i]));
            }
        }
        QStringList offered;
        std::vector<char*> names(listed.size(), nullptr);
        if (!listed.empty()) {
            XGetAtomNames(c.display, listed.data(), static_cast<int>(listed.size()), names.data());
        }
        for (char* name : names) {
            if (name) {
                offered << QString::fromUtf8(name);
                XFree(name);
            }
        }
        Formats formats;
        qsizetype total = 0;
        for (const QString& name : targetsToKeep(offered)) {
            const Atom target = c.atom(name);
            auto data = c.convert(target, deadline, kSnapshotCap - total);
            if (data.status == X11ClipboardConnection::Converted::incomplete) {
                return;  // a snapshot we could not give back whole is no snapshot
            }
            const bool sized = data.format == 8 || data.format == 16 || data.format == 32;
            if (data.status == X11ClipboardConnection::Converted::ok && sized &&
                data.type != None) {
                total += data.data.size();
                // Kept as served: TEXT typed STRING goes back out as STRING.
                formats.insert_or_assign(
                    name, ClipboardData(std::move(data.data),
                                        data.type == target ? QString() : c.name(data.type),
                                        data.format));
            }
        }
        // Notices of a new owner that arrived while we read.
        c.drain();
        if (c.changes != changesBefore || XGetSelectionOwner(c.display, c.clipboard) != owner) {
            return;  // the owner changed mid-read: what we hold is a mix
        }
        *result = std::vector<Formats>{std::move(formats)};
    });
    if (!finished) {
        return std::nullopt;
    }
    return *result;
}

}  // namespace halvoro
