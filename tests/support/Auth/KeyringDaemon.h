#pragma once

#include <QProcess>
#include <QString>
#include <memory>

namespace halvoro::test {

// A private keyring: gnome-keyring-daemon serving the Secret Service on the given bus,
// its login keyring created and unlocked with a throwaway password, its files under
// `home`. Killed with the fixture.
class KeyringDaemon {
  public:
    // None when the daemon is not installed or does not come up.
    static std::unique_ptr<KeyringDaemon> start(const QString& busAddress, const QString& home);
    ~KeyringDaemon();

  private:
    KeyringDaemon() = default;
    QProcess process_;
};

}  // namespace halvoro::test
