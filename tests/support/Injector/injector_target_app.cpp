// A small text-field application for the injection end-to-end tests. It reports every
// change of its text ("text <base64>"), every Super shortcut ("shortcut") and every Return,
// Tab or BackSpace key that reaches it ("key <name>") on stdout, and takes commands on
// stdin:
//   copy   - puts a text and an image on the clipboard, answers "copied"
//   copy8k - puts a 7680x4320 image on the clipboard, answers "copied"
//   dump   - answers "clip <base64 text> <width>x<height>" for the clipboard
//   clear  - empties the text
#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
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
            } else if (command == "dump") {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                const QImage image = data ? qvariant_cast<QImage>(data->imageData()) : QImage();
                say("clip " +
                    (data && data->hasText() ? data->text().toUtf8().toBase64() : QByteArray("-")) +
                    " " + QByteArray::number(image.width()) + "x" +
                    QByteArray::number(image.height()));
            } else if (command == "clear") {
                field->clear();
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
