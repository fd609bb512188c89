// A small text-field application for the injection end-to-end tests. It reports every
// change of its text ("text <base64>"), every Super shortcut ("shortcut") and every Return,
// Tab or BackSpace key that reaches it ("key <name>") on stdout, and takes commands on
// stdin:
//   copy   - puts a text and an image on the clipboard, answers "copied"
//   copy8k - puts a 7680x4320 image on the clipboard, answers "copied"
//   copy <base64> - puts that text alone on the clipboard, answers "copied"
//   dump   - answers "clip <base64 text> <width>x<height>" for the clipboard
//   clear  - empties the text and ends the modes below
//   set <base64>         - replaces the text, caret at the end; answers "set"
//   select <start> <end> - selects characters start to end; answers "selected <base64>"
//   lag <ms>       - holds the next keys for the field and hands them on <ms> after the first
//                    one, as an application busy with something else; answers "lagging"
//   slowpaste <ms> - takes the clipboard <ms> after the next paste key; answers "slow"
//   nopaste        - ignores paste keys; answers "nopaste"
//   readtwice <ms> [strict] - on a paste key reads the clipboard, then <ms> later reads it
//                    again and pastes that second answer, as a browser does; strict: pastes
//                    nothing when the clipboard changed hands between the two reads, as a
//                    browser that checks its clipboard's sequence does; answers "twice"
#include <unistd.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSocketNotifier>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A round trip puts every event the server sent before it into the queue; the event loop
// then handles them within a short while.
constexpr std::chrono::milliseconds kEventsSettle{50};

void takeInPendingEvents() {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

// Reports the keys that would end or edit a line rather than type text.
class KeyReporter final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Return:
                    say("key Return");
                    break;
                case Qt::Key_Enter:
                    say("key KP_Enter");
                    break;
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                    say("key Tab");
                    break;
                case Qt::Key_Backspace:
                    say("key BackSpace");
                    break;
                default:
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Keys that reach the field late, or a paste key taken late or not at all.
class SlowInput final : public QObject {
  public:
    explicit SlowInput(QPlainTextEdit* field) : QObject(field), field_(field) {}

    int lagMs = 0;
    int pasteDelayMs = -1;  // -1: pastes as usual
    bool ignorePaste = false;
    int readTwiceMs = -1;  // -1: pastes as usual
    bool strictReads = false;
    int ownerChanges = 0;  // of the clipboard, as the application was told of them

    void reset() {
        lagMs = 0;
        pasteDelayMs = -1;
        ignorePaste = false;
        readTwiceMs = -1;
        strictReads = false;
        held_.clear();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (replaying_ ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress && key->matches(QKeySequence::Paste) &&
            held_.empty() && lagMs == 0) {
            if (ignorePaste) {
                return true;
            }
            if (readTwiceMs >= 0) {
                static_cast<void>(QGuiApplication::clipboard()->text());
                QTimer::singleShot(readTwiceMs, field_, [this, changes = ownerChanges] {
                    const QString second = QGuiApplication::clipboard()->text();
                    if (!strictReads || changes == ownerChanges) {
                        field_->insertPlainText(second);
                    }
                });
                return true;
            }
            if (pasteDelayMs >= 0) {
                QTimer::singleShot(pasteDelayMs, field_, [f = field_] { f->paste(); });
                pasteDelayMs = -1;
                return true;
            }
        }
        if (lagMs > 0) {
            QTimer::singleShot(lagMs, this, [this] { replay(); });
            lagMs = 0;
        } else if (held_.empty()) {
            return false;
        }
        held_.emplace_back(event->clone());
        return true;
    }

  private:
    void replay() {
        replaying_ = true;
        for (const auto& event : held_) {
            QCoreApplication::sendEvent(field_, event.get());
        }
        held_.clear();
        replaying_ = false;
    }

    QPlainTextEdit* field_;
    std::vector<std::unique_ptr<QEvent>> held_;
    bool replaying_ = false;
};

QImage largeImage() {
    QImage image(7680, 4320, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    painter.fillRect(image.rect(), gradient);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    QWidget window;
    window.setGeometry(0, 0, 400, 200);
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QPlainTextEdit(&window);
    layout->addWidget(field);
    KeyReporter reporter;
    field->installEventFilter(&reporter);
    auto* slow = new SlowInput(field);  // runs before the reporter, which sees keys handed on
    field->installEventFilter(slow);
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, slow,
                     [slow](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard) {
                             ++slow->ownerChanges;
                         }
                     });
    // One report per pass of the event loop: a burst of keys is one change, not hundreds.
    QTimer report;
    report.setSingleShot(true);
    report.setInterval(0);
    QObject::connect(&report, &QTimer::timeout, [field] {
        const QString text = field->toPlainText();
        say(text.isEmpty() ? QByteArray("text") : "text " + text.toUtf8().toBase64());
    });
    QObject::connect(field, &QPlainTextEdit::textChanged, &report, [&report] { report.start(); });
    for (char c = 'A'; c <= 'Z'; ++c) {
        auto* shortcut =
            new QShortcut(QKeySequence(QStringLiteral("Meta+%1").arg(QChar(c))), &window);
        QObject::connect(shortcut, &QShortcut::activated, [] { say("shortcut"); });
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        for (const QByteArray& command : QByteArray(buffer, n).split('\n')) {
            if (command == "copy") {
                auto* data = new QMimeData;
                data->setText(QStringLiteral("earlier text"));
                QImage image(16, 8, QImage::Format_RGB32);
                image.fill(Qt::red);
                data->setImageData(image);
                QGuiApplication::clipboard()->setMimeData(data);
                say("copied");
            } else if (command == "copy8k") {
                QGuiApplication::clipboard()->setImage(largeImage());
                say("copied");
            } else if (command.startsWith("copy ")) {
                QGuiApplication::clipboard()->setText(
                    QString::fromUtf8(QByteArray::fromBase64(command.mid(5))));
                say("copied");
            } else if (command == "dump") {
                // Read as a user's paste would: after what the server already sent. Qt stamps
                // a clipboard request with the time of the last event it handled; before it has
                // seen the clipboard change hands, that time predates the new owner, which
                // rightly refuses the request.
                takeInPendingEvents();
                QTimer::singleShot(kEventsSettle, [] {
                    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                    const QImage image = data ? qvariant_cast<QImage>(data->imageData()) : QImage();
                    say("clip " +
                        (data && data->hasText() ? data->text().toUtf8().toBase64()
                                                 : QByteArray("-")) +
                        " " + QByteArray::number(image.width()) + "x" +
                        QByteArray::number(image.height()));
                });
            } else if (command == "clear") {
                slow->reset();
                field->clear();
            } else if (command.startsWith("set ")) {
                field->setPlainText(QString::fromUtf8(QByteArray::fromBase64(command.mid(4))));
                field->moveCursor(QTextCursor::End);
                say("set");
            } else if (command.startsWith("select ")) {
                const QList<QByteArray> range = command.mid(7).split(' ');
                QTextCursor cursor = field->textCursor();
                cursor.setPosition(range.value(0).toInt());
                cursor.setPosition(range.value(1).toInt(), QTextCursor::KeepAnchor);
                field->setTextCursor(cursor);
                say("selected " + cursor.selectedText().toUtf8().toBase64());
            } else if (command.startsWith("lag ")) {
                slow->lagMs = command.mid(4).toInt();
                say("lagging");
            } else if (command.startsWith("slowpaste ")) {
                slow->pasteDelayMs = command.mid(10).toInt();
                say("slow");
            } else if (command.startsWith("readtwice ")) {
                const QList<QByteArray> words = command.mid(10).split(' ');
                slow->readTwiceMs = words.value(0).toInt();
                slow->strictReads = words.value(1) == "strict";
                say("twice");
            } else if (command == "nopaste") {
                slow->ignorePaste = true;
                say("nopaste");
            } else if (command == "selectall") {
                field->selectAll();
                say("selected " + field->textCursor().selectedText().toUtf8().toBase64());
            }
        }
    });

    window.show();
    window.activateWindow();
    field->setFocus();
    say("ready " + QByteArray::number(static_cast<qulonglong>(window.winId())));
    return app.exec();
}
