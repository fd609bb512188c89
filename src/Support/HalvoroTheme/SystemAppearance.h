#pragma once

#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusVariant;

namespace halvoro {

// Whether the desktop looks light or dark, for the views that follow it (the feedback
// window, the answer panel's "auto"). The desktop portal's "color-scheme" setting of
// "org.freedesktop.appearance" decides when it states a preference; otherwise the
// platform palette's window colour does. Never blocks: the portal is read asynchronously
// and watched for changes, and until its answer arrives the palette decides.
// Main thread only.
class SystemAppearance : public QObject {
    Q_OBJECT

  public:
    enum class Scheme { light, dark };

    // The process-wide instance on the session bus, made on first use; needs the
    // application object, which owns it.
    static SystemAppearance& shared();

    explicit SystemAppearance(const QDBusConnection& bus, QObject* parent = nullptr);

    Scheme scheme() const;
    bool isDark() const { return scheme() == Scheme::dark; }

    // The portal's value read as a scheme: 1 prefers dark, 2 prefers light; 0 (no
    // preference) and anything unknown state nothing.
    static std::optional<Scheme> fromPortalValue(uint value);
    // Dark when the palette's window colour is darker than mid grey.
    static Scheme fromPalette();

  signals:
    // Emitted when scheme() changes.
    void schemeChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

  private:
    void setPortalScheme(std::optional<Scheme> scheme);

    std::optional<Scheme> portalScheme_;
    Scheme lastScheme_;
};

}  // namespace halvoro
