#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>

#include "InjectionDesktop.h"

namespace halvoro::test {

// What the target programs of the injection tests run with on the private desktop.
QProcessEnvironment injectionTargetEnvironment();

// Presses keys on the current X display as the user would (xdotool key syntax:
// "ctrl+a", "BackSpace"), or types a text.
bool pressKeys(const QStringList& keys);
bool typeText(const QString& text);

// A real application of the desktop, run from a scratch home of its own. Its process group
// is ended with it.
class ProgramTarget : public InjectionTarget {
  public:
    ~ProgramTarget() override;

    QStringList controlKeys() override { return {}; }
    bool sawShortcut() override { return false; }
    bool accessible() const override { return true; }
    void clear() override;
    // Selects the whole text with the application's own shortcut.
    void selectAll();
    qint64 processId() const { return process_.processId(); }

  protected:
    ProgramTarget() = default;
    // Starts `program` in its own process group and waits, within `timeout`, for a
    // top-level window whose title starts with `titlePrefix`; false at once when the
    // program ends with an error before.
    bool launch(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment, const QString& titlePrefix,
                std::chrono::seconds timeout);
    QString title() const;
    // The last lines the program wrote to its output, to say why it did not start.
    QString outputTail() const;

    QTemporaryDir home_;

  private:
    QProcess process_;
};

// Firefox showing a local page with one text area that fills the window. The page puts
// its text's length and last 200 characters into its title, which the test reads from the
// window: what the page holds, told without the accessibility bus.
class FirefoxTarget final : public ProgramTarget {
  public:
    // With `accessibilityOn` the browser starts with its accessibility forced on, as under
    // a desktop whose assistive technologies are on; otherwise it starts with them off
    // and follows the desktop's switch. `bigText` puts 1 MiB of text in the area on load.
    static std::unique_ptr<FirefoxTarget> start(bool accessibilityOn, bool bigText, QString* why);

    QString name() const override { return QStringLiteral("Firefox"); }
    // The last 200 characters; the whole text when it is no longer.
    QString text() override;
    // The text's length in UTF-16 code units; none before the page reported it.
    std::optional<qint64> length();
    // When the page last saw its text change by input (typing, a paste), in milliseconds
    // since the epoch on the page's clock, which is this machine's; 0 before any input.
    std::optional<qint64> lastInputMs();
    // Loads the page again, waiting until its text is `expectedLength` long.
    bool reload(qint64 expectedLength);

    static constexpr qint64 kBigTextLength = 1 << 20;

  private:
    QString id_;
};

// Chromium, from a scratch profile kept off the network, showing a local page with a text
// area above a contenteditable block. The page puts both texts into its title, which the
// test reads from the window, as for Firefox.
class ChromiumTarget final : public ProgramTarget {
  public:
    enum class Field { textArea, editable };

    // With `rendererAccessibility` the pages' accessibility is forced on
    // (--force-renderer-accessibility); otherwise the browser decides for itself.
    static std::unique_ptr<ChromiumTarget> start(bool rendererAccessibility, QString* why);

    QString name() const override { return QStringLiteral("Chromium"); }
    // The text of the field last chosen with use().
    QString text() override;
    // Clicks into `field` with the mouse, puts the caret at its end and makes text() read it.
    bool use(Field field);

  private:
    QString id_;
    Field field_ = Field::textArea;
};

// LibreOffice Writer editing a flat document of one empty paragraph, with a scratch
// profile whose automatic corrections and word completion are off. The text is read from
// the document saved (Ctrl+S) to its file, never through the accessibility bus.
class WriterTarget final : public ProgramTarget {
  public:
    static std::unique_ptr<WriterTarget> start(QString* why);

    QString name() const override { return QStringLiteral("Writer"); }
    // Saves the document and returns its paragraphs' text, lines joined with "\n".
    QString text() override;

  private:
    QString document() const { return home_.filePath("dictation.fodt"); }
};

}  // namespace halvoro::test
