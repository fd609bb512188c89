// The app for end-to-end tests: the shipped program's code against the peers and folders
// named on its command line. Never installed.
//
//   --auth-url=URL --auth-key=KEY   the auth service (a loopback peer)
//   --backend-url=URL               the product backend
//   --asr-url=URL --cleanup-url=URL --assist-url=URL   its dictation endpoints, when apart
//   --update-feed=URL               the update feed (none without it)
//   --home=DIR                      private config, data, cache and runtime folders
//   --runtime-dir=DIR               another runtime folder (XDG_RUNTIME_DIR), after --home
//   --update-deadline-ms=N          how long an update check may take (30 s without it)
//   --fail-relaunch                 a relaunch's new instance exits at once
//   --trace-practice                prints every change of a walkthrough step's preview
//                                   ("practice preview: <status> | <texts>", with the draft
//                                   of a selection demo)
//   --select-in-draft=TEXT          selects TEXT in a selection demo's draft, as a user
//                                   would, and gives the draft the focus
//   --lag-probe                     prints "event loop stall: N ms" whenever the main
//                                   thread answered a 5 ms timer N >= 2 ms late
//   --trace-answer                  prints "answer shown: <length> <sha1>" of the answer
//                                   panel's document once an answer is in it whole, then,
//                                   100 ms later, presses Copy and prints
//                                   "clipboard: <length> <sha1>"
//   --trace-sidebar                 prints "sidebar row: <x> <y> <width> <height> <name>"
//                                   for each of the main window's sidebar rows, in the
//                                   window's client coordinates, once the window is shown,
//                                   and "sidebar selected: <name>" when one is selected
//   --trace-notice                  prints "update notice shown: <text>", "update notice
//                                   activated", "update notice key: <key>" for each key
//                                   press that reaches it, and "update notice answered"
// The lines of these options start with the monotonic clock's time in seconds (to the
// millisecond), as the app's own lines do under QT_MESSAGE_PATTERN="%{time boot} ...".
#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "AnswerPanel/AnswerPanelView.h"
#include "AnswerPanel/MarkdownText.h"
#include "AnswerPanel/PanelButton.h"
#include "App/AppEnvironment.h"
#include "App/AppMain.h"
#include "App/Onboarding/PracticePreviewPanel.h"
#include "App/Onboarding/SelectionDemoContent.h"

namespace {

constexpr char kWatched[] = "halvoroTestWatched";

// One line on stderr, stamped with the monotonic clock as "%{time boot}" stamps the app's.
[[gnu::format(printf, 1, 2)]] void printStamped(const char* format, ...) {
    const qint64 ms = QDeadlineTimer::current().deadline();
    std::fprintf(stderr, "%6lld.%03lld ", static_cast<long long>(ms / 1000),
                 static_cast<long long>(ms % 1000));
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void printPreview(const halvoro::PracticePreviewPanel& panel) {
    QString line = QStringLiteral("practice preview: ") + panel.statusWord() +
                   QStringLiteral(" | ") + panel.bodyTexts().join(QStringLiteral(" / "));
    if (const auto* demo =
            qobject_cast<const halvoro::SelectionDemoContent*>(panel.parentWidget())) {
        line += QStringLiteral(" | draft: ") + demo->draft()->toPlainText();
    }
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

// Finds the walkthrough's live steps as they appear and applies the observing options.
void watchPracticeSteps() {
    const QStringList arguments = QCoreApplication::arguments();
    const bool trace = arguments.contains(QStringLiteral("--trace-practice"));
    QString select;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("--select-in-draft="))) {
            select = argument.section(u'=', 1);
        }
    }
    if (!trace && select.isEmpty()) {
        return;
    }
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [trace, select] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->property(kWatched).toBool()) {
                continue;
            }
            if (auto* panel = qobject_cast<halvoro::PracticePreviewPanel*>(widget);
                panel && trace) {
                panel->setProperty(kWatched, true);
                QObject::connect(panel, &halvoro::PracticePreviewPanel::changed, panel,
                                 [panel] { printPreview(*panel); });
                printPreview(*panel);
            } else if (auto* demo = qobject_cast<halvoro::SelectionDemoContent*>(widget);
                       demo && !select.isEmpty()) {
                demo->setProperty(kWatched, true);
                QPlainTextEdit* draft = demo->draft();
                const QTextCursor found = draft->document()->find(select);
                if (!found.isNull()) {
                    draft->setTextCursor(found);
                    draft->setFocus(Qt::OtherFocusReason);
                    std::fprintf(stderr, "practice draft selected: %s\n",
                                 found.selectedText().toUtf8().constData());
                    std::fflush(stderr);
                }
            }
        }
    });
    timer->start(50);
}

Q_COREAPP_STARTUP_FUNCTION(watchPracticeSteps)

QByteArray lengthAndHash(const QString& text) {
    return QByteArray::number(text.size()) + ' ' +
           QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
}

// Follows the answer panel: each answer shown whole, and what Copy puts on the clipboard.
// The panel is made for the first answer: it is followed from the moment it first shows,
// before any content of that answer can be in it.
class AnswerTracer final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* view = event->type() == QEvent::Show
                         ? qobject_cast<halvoro::AnswerPanelView*>(watched)
                         : nullptr;
        if (view && !view->property(kWatched).toBool()) {
            view->setProperty(kWatched, true);
            halvoro::MarkdownText* text = view->answerText();
            QObject::connect(text, &halvoro::MarkdownText::contentShown, view, [view, text] {
                printStamped("answer shown: %s",
                             lengthAndHash(text->document()->toPlainText()).constData());
                // Later, so the step that showed the answer ends, and is measured, alone.
                QTimer::singleShot(100, view, [view] { view->copyButton()->click(); });
            });
        }
        return false;
    }
};

void traceAnswers() {
    if (!QCoreApplication::arguments().contains(QStringLiteral("--trace-answer"))) {
        return;
    }
    QCoreApplication::instance()->installEventFilter(
        new AnswerTracer(QCoreApplication::instance()));
    // Started before the application has its platform: the clipboard is looked up later.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [] {
            printStamped("clipboard: %s",
                         lengthAndHash(QGuiApplication::clipboard()->text()).constData());
        });
    });
}

Q_COREAPP_STARTUP_FUNCTION(traceAnswers)

// How long the main thread went without turning its event loop: a tick due every 5 ms
// that comes late was held up by work on the main thread for about that long.
void probeEventLoop() {
    if (!QCoreApplication::arguments().contains(QStringLiteral("--lag-probe"))) {
        return;
    }
    constexpr qint64 kInterval = 5;
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(static_cast<int>(kInterval));
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [clock] {
        const qint64 late = clock->restart() - kInterval;
        if (late >= 2) {
            printStamped("event loop stall: %lld ms", static_cast<long long>(late));
        }
    });
    timer->start();
}

Q_COREAPP_STARTUP_FUNCTION(probeEventLoop)

// Tells where the main window's sidebar rows are, so a pointer can be sent to one.
class SidebarTracer final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = event->type() == QEvent::Show ? qobject_cast<QWidget*>(watched) : nullptr;
        if (window && window->isWindow() && window->objectName() == QLatin1String("mainWindow") &&
            !window->property(kWatched).toBool()) {
            window->setProperty(kWatched, true);
            // Once the window manager has placed it and the layout has settled.
            QTimer::singleShot(500, window, [window] {
                const auto* sidebar = window->findChild<QWidget*>(QStringLiteral("sidebar"));
                if (sidebar == nullptr) {
                    return;
                }
                for (QAbstractButton* row : sidebar->findChildren<QAbstractButton*>()) {
                    const QRect box(row->mapTo(window, QPoint(0, 0)), row->size());
                    printStamped("sidebar row: %d %d %d %d %s", box.x(), box.y(), box.width(),
                                 box.height(), row->accessibleName().toUtf8().constData());
                    QObject::connect(row, &QAbstractButton::toggled, row, [row](bool checked) {
                        if (checked) {
                            printStamped("sidebar selected: %s",
                                         row->accessibleName().toUtf8().constData());
                        }
                    });
                }
            });
        }
        return false;
    }
};

void traceSidebar() {
    if (QCoreApplication::arguments().contains(QStringLiteral("--trace-sidebar"))) {
        QCoreApplication::instance()->installEventFilter(
            new SidebarTracer(QCoreApplication::instance()));
    }
}

Q_COREAPP_STARTUP_FUNCTION(traceSidebar)

// Follows the update notice: when it shows, whether it takes the focus, the keys it gets and
// its answer.
class NoticeTracer final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window()->objectName() != QLatin1String("updateNotice")) {
            return false;
        }
        QWidget* notice = widget->window();
        switch (event->type()) {
            case QEvent::Show:
                if (widget == notice) {
                    const auto* box = qobject_cast<const QMessageBox*>(notice);
                    printStamped("update notice shown: %s",
                                 box != nullptr ? box->text().toUtf8().constData() : "");
                    if (auto* dialog = qobject_cast<QDialog*>(notice);
                        dialog && !dialog->property(kWatched).toBool()) {
                        dialog->setProperty(kWatched, true);
                        QObject::connect(dialog, &QDialog::finished, dialog,
                                         [] { printStamped("update notice answered"); });
                    }
                }
                break;
            case QEvent::WindowActivate:
                if (widget == notice) {
                    printStamped("update notice activated");
                }
                break;
            case QEvent::KeyPress:
                printStamped("update notice key: %s",
                             QKeySequence(static_cast<QKeyEvent*>(event)->key())
                                 .toString()
                                 .toUtf8()
                                 .constData());
                break;
            default:
                break;
        }
        return false;
    }
};

void traceNotice() {
    if (QCoreApplication::arguments().contains(QStringLiteral("--trace-notice"))) {
        QCoreApplication::instance()->installEventFilter(
            new NoticeTracer(QCoreApplication::instance()));
    }
}

Q_COREAPP_STARTUP_FUNCTION(traceNotice)

bool takeValue(const char* argument, const char* name, QByteArray& value) {
    const std::size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=') {
        return false;
    }
    value = QByteArray(argument + length + 1);
    return true;
}

void useHome(const QByteArray& home) {
    const QByteArray runtime = home + "/run";
    QDir().mkpath(QString::fromLocal8Bit(runtime));
    QFile::setPermissions(QString::fromLocal8Bit(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace

int main(int argc, char** argv) {
    halvoro::AppEnvironment environment = halvoro::AppEnvironment::buildTime();
    halvoro::AppOptions options;
    for (int i = 1; i < argc; ++i) {
        QByteArray value;
        if (takeValue(argv[i], "--auth-url", value)) {
            environment.authServiceURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--auth-key", value)) {
            environment.authServiceKey = QString::fromUtf8(value);
        } else if (takeValue(argv[i], "--backend-url", value)) {
            environment.backendURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--asr-url", value)) {
            environment.asrURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--cleanup-url", value)) {
            environment.cleanupURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--assist-url", value)) {
            environment.assistURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--update-feed", value)) {
            environment.updateFeedURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--home", value)) {
            useHome(value);
        } else if (takeValue(argv[i], "--runtime-dir", value)) {
            qputenv("XDG_RUNTIME_DIR", value);
        } else if (takeValue(argv[i], "--update-deadline-ms", value)) {
            environment.updateDeadlineMs = value.toInt();
        } else if (takeValue(argv[i], "--instance-reply-ms", value)) {
            options.instanceReplyMs = value.toInt();
        } else if (std::strcmp(argv[i], "--fail-relaunch") == 0) {
            options.failRelaunch = true;
        }
    }
    return halvoro::runApp(argc, argv, environment, options);
}
