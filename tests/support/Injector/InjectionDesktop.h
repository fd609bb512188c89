#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "support/ServiceProcess.h"

namespace halvoro::test {

// One application the injection tests type into.
class InjectionTarget {
  public:
    virtual ~InjectionTarget() = default;
    virtual QString name() const = 0;
    // What arrived in the target's text, as far as it has reported.
    virtual QString text() = 0;
    virtual void clear() = 0;
    // Control keys (Return, Tab, BackSpace) that reached the target, by name.
    virtual QStringList controlKeys() = 0;
    virtual bool sawShortcut() = 0;
    // Whether the target exposes its text on the accessibility bus.
    virtual bool accessible() const = 0;
    unsigned long window() const { return window_; }

    // Waits until the text reads `expected`; false after the timeout.
    bool waitForText(const QString& expected,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

  protected:
    unsigned long window_ = 0;
};

// A target application of ours speaking the line protocol of injector_target_app.
class AppTarget final : public InjectionTarget {
  public:
    static std::unique_ptr<AppTarget> start(const QString& name, const QString& program,
                                            QString* why);
    ~AppTarget() override;

    QString name() const override { return name_; }
    QString text() override;
    void clear() override;
    QStringList controlKeys() override;
    bool sawShortcut() override;
    bool accessible() const override { return true; }

    // The application's process, for tests that stop and resume it.
    qint64 processId() const { return process_->processId(); }

    // Sends a command and waits for a line starting with `answer`.
    std::optional<QByteArray> ask(const QByteArray& command, const QByteArray& answer);

  private:
    AppTarget() = default;
    void read();

    QString name_;
    std::unique_ptr<SpawnedProcess> process_;
    QString text_;
    QStringList keys_;
    bool shortcut_ = false;
    QList<QByteArray> lines_;
};

// Debian's xterm running a shell that writes every byte it receives to a file.
class XtermTarget final : public InjectionTarget {
  public:
    static std::unique_ptr<XtermTarget> start(QString* why);
    ~XtermTarget() override;

    QString name() const override { return QStringLiteral("xterm"); }
    QString text() override;
    void clear() override;
    QStringList controlKeys() override;
    bool sawShortcut() override { return false; }
    bool accessible() const override { return false; }

  private:
    XtermTarget() = default;
    QByteArray received();

    QTemporaryDir dir_;
    std::unique_ptr<SpawnedProcess> process_;
    qsizetype consumed_ = 0;  // bytes of earlier cases
};

// A private desktop for injection tests: an X server, a D-Bus session with the
// accessibility bus and registry, and target applications. Points this process's DISPLAY
// and DBUS_SESSION_BUS_ADDRESS at it.
class InjectionDesktop {
  public:
    // None when a service is missing or does not come up; `why` says which. The GTK
    // target and xterm are left out (with a note in `missing`) when not installed.
    static std::unique_ptr<InjectionDesktop> start(QString* why,
                                                   const QString& screen = "1280x800x24");
    ~InjectionDesktop();

    AppTarget& qtTarget() { return *qt_; }
    AppTarget* gtkTarget() { return gtk_.get(); }
    // A GTK 4 text view of ours; not among `targets()`, whose cases predate it.
    AppTarget* gtk4Target() { return gtk4_.get(); }
    XtermTarget* xterm() { return xterm_.get(); }
    std::vector<InjectionTarget*> targets();
    QStringList missing() const { return missing_; }

    // In a run against another build of the accessibility library
    // (`accessibilityLibraryUnderTest`): empty when the GTK target and the registry load
    // that copy and this process and each of `ours` load it or none; otherwise what each
    // loaded instead. Empty in a run against the system's library.
    QString accessibilityLibraryMismatches(const std::vector<qint64>& ours = {});

    // Gives the target's window the input focus.
    void focus(InjectionTarget& target);
    QString display() const { return xvfb_->display(); }
    // The session bus's daemon, for tests that stop and resume it.
    qint64 sessionBusProcess() const { return bus_->processId(); }

    // The Qt target, as the earlier single-target tests knew it.
    QString fieldText() { return qt_->text(); }
    bool waitForField(const QString& text) { return qt_->waitForText(text); }
    void clearField() { qt_->clear(); }
    void focusTarget() { focus(*qt_); }
    std::optional<QByteArray> ask(const QByteArray& command, const QByteArray& answer) {
        return qt_->ask(command, answer);
    }

  private:
    InjectionDesktop() = default;

    std::unique_ptr<XvfbServer> xvfb_;
    std::unique_ptr<DbusSession> bus_;
    std::unique_ptr<AccessibilityBus> accessibility_;
    std::unique_ptr<AppTarget> qt_;
    std::unique_ptr<AppTarget> gtk_;
    std::unique_ptr<AppTarget> gtk4_;
    std::unique_ptr<XtermTarget> xterm_;
    QStringList missing_;
};

}  // namespace halvoro::test
