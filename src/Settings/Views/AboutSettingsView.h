#pragma once

#include <QString>
#include <QWidget>

namespace halvoro {

class KitText;
class StyledButton;

// The Help & About pane: version, support address and what the program does. It reads no
// settings.
class AboutSettingsView final : public QWidget {
    Q_OBJECT

  public:
    explicit AboutSettingsView(QWidget* parent = nullptr);

    // "<short version> (<build>)", "0.0.0" and "0" standing in for a missing part.
    static QString versionText(const QString& shortVersion, const QString& build);
    // The compiled-in version text.
    static QString versionText();
    static QString supportAddress();

    KitText* version() const { return version_; }
    StyledButton* contactLink() const { return contact_; }

  private:
    void writeToSupport();

    KitText* version_ = nullptr;
    StyledButton* contact_ = nullptr;
};

}  // namespace halvoro
