/*
 * Starts real programs (Firefox ESR, Chromium, LibreOffice Writer) under X as targets for typed
 * text, each with its own home and profile, and reads back what they hold. ProgramTarget launches
 * a program in its own process group, waits for a top-level window whose title starts with a given
 * prefix, and kills the whole group when destroyed. The browsers load a local page that keeps
 * reporting its fields in the window title, which windowTitle reads through Xlib; Writer saves its
 * flat document, which text then parses. Keys and text go in through xdotool.
 */
#include "ApplicationTargets.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <csignal>

#include "support/TestUtil.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace halvoro::test {

namespace {

// The title carries the length, the time of the last input and the tail of the text as
// base64 of its UTF-8 (a title is one line and the text may hold newlines); the browser
// shows about 300 characters of a title, so the tail comes last. Array.from counts code
// points, so the tail never splits a surrogate pair.
constexpr char kPage[] = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>loading</title>
<style>html,body{margin:0;height:100%}textarea{box-sizing:border-box;width:100%;height:100%}</style>
</head><body><textarea id="field"></textarea>
<script>
const field = document.getElementById('field');
const id = new URLSearchParams(location.search).get('id');
function report() {
  const tail = Array.from(field.value).slice(-200).join('');
  const bytes = new TextEncoder().encode(tail);
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  document.title = id + ' len ' + field.value.length + ' at ' + lastInput + ' ' + btoa(binary);
}
let lastInput = 0;
field.addEventListener('input', () => {
  lastInput = Date.now();
  report();
});
field.addEventListener('select', report);
if (location.hash === '#big') {
  const line = 'The quick brown fox jumps over the lazy dog; ';
  field.value = line.repeat(Math.ceil((1 << 20) / line.length)).slice(0, 1 << 20);
} else {
  field.value = '';
}
field.focus();
field.setSelectionRange(field.value.length, field.value.length);
report();
</script></body></html>
)";

// Both fields' texts go into the title as base64 of their UTF-8. A contenteditable block
// keeps a space at its ends or next to another as a no-break space; the page shows it, and
// reports it, as the space it is to the user.
constexpr char kChromiumPage[] = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>loading</title>
<style>html,body{margin:0;height:100%}
#area,#editable{box-sizing:border-box;display:block;width:100%;height:50%;margin:0;
border:1px solid gray;font:16px sans-serif;overflow:auto}</style>
</head><body><textarea id="area"></textarea><div id="editable" contenteditable="true"></div>
<script>
const area = document.getElementById('area');
const editable = document.getElementById('editable');
const id = new URLSearchParams(location.search).get('id');
function encode(text) {
  let binary = '';
  for (const b of new TextEncoder().encode(text)) binary += String.fromCharCode(b);
  return btoa(binary);
}
function report() {
  document.title = id + ' area ' + encode(area.value) + ' editable ' +
      encode(editable.textContent.replace(/\u00a0/g, ' '));
}
area.addEventListener('input', report);
editable.addEventListener('input', report);
area.focus();
report();
</script></body></html>
)";

// Keeps first-run pages, telemetry, session restore, form fill, updates and spell checking out of
// the way, so the page opens at once and typed text stays as typed.
constexpr char kFirefoxPreferences[] = R"(
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.formfill.enable", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("app.update.auto", false);
user_pref("extensions.autoDisableScopes", 15);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("layout.spellcheckDefault", 0);
)";

// Typing as the user types, without the help a word processor offers.
constexpr char kWriterSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="UseReplacementTable" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="TwoCapitalsAtStart" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="CapitalAtStartSentence" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="ReplaceSingleQuote" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="ReplaceDoubleQuote" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Writer/AutoFunction/Completion"><prop oor:name="Enable" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Writer/AutoFunction/Format/ByInput"><prop oor:name="Enable" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

// A flat OpenDocument text with one empty paragraph; WriterTarget::text reads back this same
// format after each save.
constexpr char kEmptyDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text><text:p/></office:text></office:body></office:document>
)";

// Parent folders are created first; false when the file cannot be opened or not all bytes were
// written.
bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Success means a normal exit with code 0 within 20 s; a hung xdotool is killed and counts as a
// failure.
bool runXdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xdotool.start("xdotool", arguments);
    if (!xdotool.waitForFinished(20'000)) {
        xdotool.kill();
        xdotool.waitForFinished(1000);
        return false;
    }
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// Windows come and go while the test looks at them: an error about one that is gone
// must not end the test (Xlib's default handler exits).
class IgnoreXErrors {
  public:
    // The handler returns 0 for every error; the previous handler comes back in the destructor,
    // and copies are deleted so it is restored only once.
    IgnoreXErrors() : previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~IgnoreXErrors() { XSetErrorHandler(previous_); }
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

  private:
    XErrorHandler previous_;
};

// Reads _NET_WM_NAME as UTF-8, up to 1 << 16 32-bit units; with 8-bit data, count is the byte
// count. A window without the property, or one that is already gone, gives an empty title.
QString windowTitle(Display* display, Window window) {
    const IgnoreXErrors ignore;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, netName, 0, 1 << 16, False, utf8, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        title =
            QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        XFree(data);
    }
    return title;
}

// The first top-level window whose title starts with `prefix`, and that title.
std::optional<std::pair<unsigned long, QString>> findWindow(const QString& prefix) {
    // Each call opens its own connection to the display named by DISPLAY; with no display, nothing
    // is found.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return std::nullopt;
    }
    const IgnoreXErrors ignore;
    std::optional<std::pair<unsigned long, QString>> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are looked at, and the first match in the order XQueryTree
    // lists them wins.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            const QString title = windowTitle(display, children[i]);
            if (title.startsWith(prefix)) {
                found = std::pair{static_cast<unsigned long>(children[i]), title};
            }
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

}  // namespace

// Forces the X11 backends and turns on AT-SPI for Qt and GTK programs; dropping NO_AT_BRIDGE lets
// the accessibility bridge load, and the C.UTF-8 locale keeps text handling the same on every
// machine.
QProcessEnvironment injectionTargetEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    env.insert("GTK_A11Y", "atspi");
    env.insert("GDK_BACKEND", "x11");
    // GTK 4 draws with GL by default; the test's X server has none.
    env.insert("GSK_RENDERER", "cairo");
    env.insert("LC_ALL", "C.UTF-8");
    env.remove("NO_AT_BRIDGE");
    return env;
}

// The modifiers the user holds are cleared first, and each key waits 30 ms after the one before.
bool pressKeys(const QStringList& keys) {
    return runXdotool(QStringList{"key", "--clearmodifiers", "--delay", "30"} + keys);
}

bool typeText(const QString& text) {
    // The "--" keeps text that begins with '-' from being read as an option.
    return runXdotool({"type", "--delay", "30", "--", text});
}

// A negative pid signals the whole process group; because launch calls setsid in the child, the
// group id equals the first process's pid.
ProgramTarget::~ProgramTarget() {
    const qint64 group = process_.processId();
    if (group > 0) {
        ::kill(static_cast<pid_t>(-group), SIGTERM);
        if (!process_.waitForFinished(5000)) {
            ::kill(static_cast<pid_t>(-group), SIGKILL);
            process_.waitForFinished(2000);
        }
        // The program's helpers share its group and may outlive its first process.
        ::kill(static_cast<pid_t>(-group), SIGKILL);
    }
}

// Stdout truncates output.log and stderr appends to the same file, so both streams end up in one
// log under the target's home.
bool ProgramTarget::launch(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment, const QString& titlePrefix,
                           std::chrono::seconds timeout) {
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardOutputFile(home_.filePath("output.log"));
    process_.setStandardErrorFile(home_.filePath("output.log"), QIODevice::Append);
    // The child becomes leader of a new session and process group, so the destructor can reach
    // every helper it spawns.
    process_.setChildProcessModifier([] { ::setsid(); });
    process_.start(program, arguments);
    if (!process_.waitForStarted(10'000)) {
        return false;
    }
    // A program that failed (a browser without a usable sandbox) ends at once; a launcher
    // that hands over to a process of its own ends well, and its window still comes.
    const auto failed = [&] {
        return process_.state() == QProcess::NotRunning &&
               (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0);
    };
    std::optional<std::pair<unsigned long, QString>> window;
    // Stops as soon as the window shows up or the program has failed; a launcher that exits with 0
    // keeps the wait going until the timeout.
    waitUntil([&] { return (window = findWindow(titlePrefix)).has_value() || failed(); }, timeout);
    if (!window) {
        return false;
    }
    window_ = window->first;
    return true;
}

// The last five non-empty lines of output.log, for failure messages; empty when the log cannot be
// read.
QString ProgramTarget::outputTail() const {
    QFile file(home_.filePath("output.log"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(std::max<qsizetype>(0, lines.size() - 5)).join(QLatin1Char('\n'));
}

// Reads the title again on each call through a fresh display connection, so it reflects what the
// page reports right now.
QString ProgramTarget::title() const {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return {};
    }
    const QString title = windowTitle(display, window_);
    XCloseDisplay(display);
    return title;
}

// The field is then given up to 10 s, through waitForText, to report an empty text.
void ProgramTarget::clear() {
    pressKeys({"ctrl+a", "Delete"});
    waitForText(QString(), std::chrono::seconds(10));
}

void ProgramTarget::selectAll() {
    pressKeys({"ctrl+a"});
}

// why must point at a string: every failure path writes the reason there.
std::unique_ptr<FirefoxTarget> FirefoxTarget::start(bool accessibilityOn, bool bigText,
                                                    QString* why) {
    if (!haveProgram("firefox-esr")) {
        *why = "firefox-esr is not installed";
        return nullptr;
    }
    std::unique_ptr<FirefoxTarget> target(new FirefoxTarget);
    const QString profile = target->home_.filePath("profile");
    const QString page = target->home_.filePath("page.html");
    QByteArray preferences = kFirefoxPreferences;
    // -1 forces accessibility on; 0 leaves it to the desktop's switch.
    preferences += QByteArray("user_pref(\"accessibility.force_disabled\", ") +
                   (accessibilityOn ? "-1" : "0") + ");\n";
    if (!writeFile(profile + "/user.js", preferences) || !writeFile(page, kPage)) {
        *why = "the Firefox profile could not be written";
        return nullptr;
    }
    QProcessEnvironment env = injectionTargetEnvironment();
    env.insert("HOME", target->home_.path());
    env.insert("XDG_CONFIG_HOME", target->home_.filePath(".config"));
    env.insert("XDG_CACHE_HOME", target->home_.filePath(".cache"));
    env.insert("XDG_DATA_HOME", target->home_.filePath(".local/share"));
    env.insert("MOZ_CRASHREPORTER_DISABLE", "1");
    env.insert("MOZ_DISABLE_CONTENT_SANDBOX", "1");
    env.insert("MOZ_DISABLE_GMP_SANDBOX", "1");
    env.insert("MOZ_DISABLE_RDD_SANDBOX", "1");
    env.insert("MOZ_DISABLE_SOCKET_PROCESS_SANDBOX", "1");
    env.insert("MOZ_ENABLE_WAYLAND", "0");
    if (accessibilityOn) {
        env.insert("GNOME_ACCESSIBILITY", "1");
    } else {
        env.remove("GNOME_ACCESSIBILITY");
    }
    // Several browsers may run at once: the page's title names the one it is in.
    target->id_ = QFileInfo(target->home_.path()).fileName();
    QUrl url = QUrl::fromLocalFile(page);
    url.setQuery("id=" + target->id_);
    if (bigText) {
        url.setFragment("big");
    }
    // For example, id "abc" without big text waits for a title starting "abc len 0 "; the initial
    // "loading" title never matches. With #big, the page fills exactly 1 << 20 characters, and
    // this prefix expects kBigTextLength.
    const QString ready =
        QStringLiteral("%1 len %2 ").arg(target->id_).arg(bigText ? kBigTextLength : 0);
    if (!target->launch("firefox-esr",
                        {"--no-remote", "--new-instance", "--profile", profile, url.toString()},
                        env, ready, std::chrono::seconds(90))) {
        *why = "Firefox did not show the page within 90 s";
        return nullptr;
    }
    return target;
}

// Only the last 200 code points that the page put in the title: "abc len 5 at 42 aGVsbG8=" gives
// "hello". A title that does not match gives an empty string.
QString FirefoxTarget::text() {
    static const QRegularExpression format(QStringLiteral("^\\S+ len \\d+ at \\d+ (\\S*)"));
    const QRegularExpressionMatch match = format.match(title());
    return match.hasMatch()
               ? QString::fromUtf8(QByteArray::fromBase64(match.captured(1).toLatin1()))
               : QString();
}

// The JavaScript length of the field, counted in UTF-16 units; none while the title still reads
// "loading".
std::optional<qint64> FirefoxTarget::length() {
    static const QRegularExpression format(QStringLiteral("^\\S+ len (\\d+) "));
    const QRegularExpressionMatch match = format.match(title());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toLongLong();
}

// Milliseconds since the epoch of the last input event, as the page saw it; 0 until the first
// input.
std::optional<qint64> FirefoxTarget::lastInputMs() {
    static const QRegularExpression format(QStringLiteral("^\\S+ len \\d+ at (\\d+) "));
    const QRegularExpressionMatch match = format.match(title());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toLongLong();
}

// Waiting first for the length to vanish keeps the old page's title from passing as the new one.
// The first wait's result is ignored, and only the second, up to 30 s, decides the return value.
bool FirefoxTarget::reload(qint64 expectedLength) {
    pressKeys({"F5"});
    // The title shows "loading" first, then the fresh page's length.
    waitUntil([&] { return !length().has_value(); }, std::chrono::seconds(5));
    return waitUntil([&] { return length() == expectedLength; }, std::chrono::seconds(30));
}

// why must point at a string: every failure path writes the reason there.
std::unique_ptr<ChromiumTarget> ChromiumTarget::start(bool rendererAccessibility, QString* why) {
    if (!haveProgram("chromium")) {
        *why = "chromium is not installed";
        return nullptr;
    }
    std::unique_ptr<ChromiumTarget> target(new ChromiumTarget);
    const QString page = target->home_.filePath("page.html");
    if (!writeFile(page, kChromiumPage)) {
        *why = "the Chromium page could not be written";
        return nullptr;
    }
    QProcessEnvironment env = injectionTargetEnvironment();
    env.insert("HOME", target->home_.path());
    env.insert("XDG_CONFIG_HOME", target->home_.filePath(".config"));
    env.insert("XDG_CACHE_HOME", target->home_.filePath(".cache"));
    // The browser reads these as a request for its pages' accessibility; without the flag
    // it is left to decide as on a desktop where nothing asked.
    env.remove("GNOME_ACCESSIBILITY");
    env.remove("ACCESSIBILITY_ENABLED");
    // Closed machine: no first-run bubble, no keyring prompt, no crash reporter, nothing
    // fetched in the background. The profile is ours and new on every start.
    QStringList arguments{"--user-data-dir=" + target->home_.filePath("profile"),
                          "--no-first-run",
                          "--no-default-browser-check",
                          "--disable-background-networking",
                          "--disable-component-update",
                          "--disable-sync",
                          "--disable-breakpad",
                          "--disable-gpu",
                          "--password-store=basic",
                          "--ozone-platform=x11",
                          "--window-position=0,0",
                          "--window-size=1000,700"};
    // Chromium does not start as root with its sandbox on.
    if (::geteuid() == 0) {
        arguments << "--no-sandbox";
    }
    if (rendererAccessibility) {
        arguments << "--force-renderer-accessibility";
    }
    target->id_ = QFileInfo(target->home_.path()).fileName();
    QUrl url = QUrl::fromLocalFile(page);
    url.setQuery("id=" + target->id_);
    arguments << url.toString();
    // Ready once the page has reported its first state, a title starting "<id> area ".
    if (!target->launch("chromium", arguments, env, target->id_ + " area ",
                        std::chrono::seconds(90))) {
        *why = "Chromium did not show the page within 90 s:\n" + target->outputTail();
        return nullptr;
    }
    return target;
}

// Unlike the Firefox page, this title carries each field's full text; group 1 holds the textarea
// and group 2 the editable block.
QString ChromiumTarget::text() {
    static const QRegularExpression format(QStringLiteral("^\\S+ area (\\S*) editable (\\S*)"));
    const QRegularExpressionMatch match = format.match(title());
    const int group = field_ == Field::textArea ? 1 : 2;
    return match.hasMatch()
               ? QString::fromUtf8(QByteArray::fromBase64(match.captured(group).toLatin1()))
               : QString();
}

// Clicks at x 500, y 250 for the textarea or y 600 for the editable block, then moves the caret to
// the end. If the click fails, no keys are sent, and the result is false.
bool ChromiumTarget::use(Field field) {
    field_ = field;
    // The window is 1000x700 at the origin; the browser's own bars take its top 90-130
    // pixels, and the page's two fields share the rest.
    const int y = field == Field::textArea ? 250 : 600;
    return runXdotool({"mousemove", "--window", QString::number(window_), "500", QString::number(y),
                       "click", "1"}) &&
           pressKeys({"ctrl+End"});
}

// why must point at a string: every failure path writes the reason there.
std::unique_ptr<WriterTarget> WriterTarget::start(QString* why) {
    if (!haveProgram("soffice")) {
        *why = "LibreOffice is not installed";
        return nullptr;
    }
    std::unique_ptr<WriterTarget> target(new WriterTarget);
    const QString profile = target->home_.filePath("profile");
    // The settings go into the profile's registry file before the first start, so Writer reads
    // them at launch.
    if (!writeFile(profile + "/user/registrymodifications.xcu", kWriterSettings) ||
        !writeFile(target->document(), kEmptyDocument)) {
        *why = "the LibreOffice profile could not be written";
        return nullptr;
    }
    QProcessEnvironment env = injectionTargetEnvironment();
    env.insert("HOME", target->home_.path());
    env.insert("XDG_CONFIG_HOME", target->home_.filePath(".config"));
    env.insert("XDG_CACHE_HOME", target->home_.filePath(".cache"));
    env.insert("SAL_USE_VCLPLUGIN", "gtk3");
    env.insert("GNOME_ACCESSIBILITY", "1");
    // Ready once a top-level window titled after the document, starting "dictation.fodt", appears.
    if (!target->launch("soffice",
                        {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(),
                         "--norestore", "--nologo", "--nodefault", "--nofirststartwizard",
                         "--nolockcheck", target->document()},
                        env, QStringLiteral("dictation.fodt"), std::chrono::seconds(90))) {
        *why = "Writer did not open the document within 90 s";
        return nullptr;
    }
    return target;
}

// Saves with ctrl+s and waits up to 3 s for the file's modification time to change; an unchanged
// document keeps its old time, so the wait just runs out. It then parses the flat XML: each text:p
// becomes one line, and characters nested in spans inside a paragraph count too.
QString WriterTarget::text() {
    const QFileInfo before(document());
    const QDateTime saved = before.lastModified();
    pressKeys({"ctrl+s"});
    // An unchanged document is not written again.
    waitUntil([&] { return QFileInfo(document()).lastModified() != saved; },
              std::chrono::seconds(3));
    spin(std::chrono::milliseconds(100));  // the file is complete
    QFile file(document());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&file);
    QStringList paragraphs;
    QString* paragraph = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == u"text:p") {
            // The pointer is taken after the append, so it always refers to the new last element.
            paragraphs << QString();
            paragraph = &paragraphs.last();
        } else if (xml.isEndElement() && xml.qualifiedName() == u"text:p") {
            paragraph = nullptr;
        } else if (paragraph && xml.isCharacters()) {
            *paragraph += xml.text();
        } else if (paragraph && xml.isStartElement() && xml.qualifiedName() == u"text:s") {
            // Runs of spaces are stored as text:s with a count: <text:p>a<text:s
            // text:c="3"/>b</text:p> gives "a   b", and a missing count means one space.
            const int count = xml.attributes().value(QStringLiteral("text:c")).toInt();
            *paragraph += QString(std::max(count, 1), QLatin1Char(' '));
        } else if (paragraph && xml.isStartElement() && xml.qualifiedName() == u"text:tab") {
            *paragraph += QLatin1Char('\t');
        } else if (paragraph && xml.isStartElement() && xml.qualifiedName() == u"text:line-break") {
            *paragraph += QLatin1Char('\n');
        }
    }
    return paragraphs.join(QLatin1Char('\n'));
}

}  // namespace halvoro::test
