/*
 * Tracks whether the desktop is light or dark: a preference read from the desktop portal's
 * Settings interface wins, and the lightness of the application palette's window colour is the
 * fallback. The constructor takes the palette's answer first, watches the application for palette
 * changes, subscribes to SettingChanged and sends one asynchronous Read. Each of these sources
 * ends in setPortalScheme(), which recomputes scheme() and emits schemeChanged only when the
 * result differs from lastScheme_. shared() builds one instance on the session bus, owned by the
 * application object.
 */
#include "Support/HalvoroTheme/SystemAppearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace halvoro {

namespace {
constexpr char kService[] = "org.freedesktop.portal.Desktop";
constexpr char kPath[] = "/org/freedesktop/portal/desktop";
constexpr char kInterface[] = "org.freedesktop.portal.Settings";
constexpr char kGroup[] = "org.freedesktop.appearance";
constexpr char kKey[] = "color-scheme";

// Older portals wrap the value of Read in one more variant.
std::optional<uint> unsignedValue(QVariant value) {
    // Unwraps at most three nested variant layers; for example variant(variant(uint 1)) unwraps
    // twice to uint 1. Anything that is not a uint afterwards, such as an int32, yields nullopt
    // and so counts as no preference.
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    if (value.metaType() != QMetaType::fromType<uint>()) {
        return std::nullopt;
    }
    return value.toUInt();
}
}  // namespace

SystemAppearance& SystemAppearance::shared() {
    // Owned by the application object, so it goes before the bus connection does.
    static QPointer<SystemAppearance> instance;
    // QPointer turns null once the owning application deletes the instance, so a later call builds
    // a fresh one instead of returning a dangling reference.
    if (instance.isNull()) {
        instance = new SystemAppearance(QDBusConnection::sessionBus(), qApp);
    }
    return *instance;
}

// lastScheme_ starts from the palette, so the first portal answer emits schemeChanged only if it
// changes what the views already show.
SystemAppearance::SystemAppearance(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), lastScheme_(fromPalette()) {
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
    }
    // Without a connected bus the portal is never asked; portalScheme_ stays empty and the palette
    // alone decides.
    if (!bus.isConnected()) {
        return;
    }
    // A copy is taken because connect() cannot be called through the const reference.
    QDBusConnection connection = bus;
    // Matching on the service name takes the signal only from the portal's owner.
    // The slot's parameter types are looked up by name, so the variant type must be known.
    qRegisterMetaType<QDBusVariant>();
    connection.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                       QString::fromLatin1(kInterface), QStringLiteral("SettingChanged"), this,
                       SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Read"));
    read << QString::fromLatin1(kGroup) << QString::fromLatin1(kKey);
    // The watcher is parented to this object, so if the object is destroyed before the reply
    // arrives, the watcher goes with it and the lambda never runs.
    auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                // Deletion is deferred because the watcher is still emitting finished when this
                // runs.
                call->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *call;
                if (reply.isError()) {
                    return;  // no portal: the palette decides
                }
                const std::optional<uint> value = unsignedValue(reply.argumentAt(0));
                // A missing or unknown value clears any earlier preference, which hands the
                // decision back to the palette.
                setPortalScheme(value ? fromPortalValue(*value) : std::nullopt);
            });
}

SystemAppearance::Scheme SystemAppearance::scheme() const {
    // The portal's preference overrides the palette; for example a portal value of 2 (light) with
    // a dark window colour still gives light.
    return portalScheme_.value_or(fromPalette());
}

std::optional<SystemAppearance::Scheme> SystemAppearance::fromPortalValue(uint value) {
    switch (value) {
        case 1:
            return Scheme::dark;
        case 2:
            return Scheme::light;
        default:
            return std::nullopt;
    }
}

SystemAppearance::Scheme SystemAppearance::fromPalette() {
    // With no application object there is no palette to read, so light is assumed.
    if (qApp == nullptr) {
        return Scheme::light;
    }
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Lightness runs from 0 to 255; a window colour of lightness 40 gives dark, and exactly 128
    // gives light.
    return window.lightness() < 128 ? Scheme::dark : Scheme::light;
}

bool SystemAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        // Passes the unchanged portal value only so that scheme() is evaluated again against the
        // new palette. While the portal states a preference, the result cannot change.
        setPortalScheme(portalScheme_);
    }
    return QObject::eventFilter(watched, event);
}

void SystemAppearance::onSettingChanged(const QString& group, const QString& key,
                                        const QDBusVariant& value) {
    // SettingChanged reports every key of every group, so all but the colour-scheme key are
    // dropped.
    if (group != QLatin1String(kGroup) || key != QLatin1String(kKey)) {
        return;
    }
    const std::optional<uint> raw = unsignedValue(value.variant());
    setPortalScheme(raw ? fromPortalValue(*raw) : std::nullopt);
}

void SystemAppearance::setPortalScheme(std::optional<Scheme> scheme) {
    portalScheme_ = scheme;
    const Scheme now = this->scheme();
    // Repeated notifications that produce the same scheme emit nothing.
    if (now != lastScheme_) {
        lastScheme_ = now;
        emit schemeChanged();
    }
}

}  // namespace halvoro
