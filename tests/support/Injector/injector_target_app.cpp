// A small text-field application for the injection end-to-end tests. It reports every
// change of its field and every Super shortcut on stdout, and takes commands on stdin:
//   copy  - puts a text and an image on the clipboard, answers "copied"
//   dump  - answers "clip <base64 text> <width>x<height>" for the clipboard
//   clear - empties the field
#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    QObject::connect(field, &QLineEdit::textChanged,
                     [](const QString& text) { say("text " + text.toUtf8().toBase64()); });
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
            } else if (command == "dump") {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                const QImage image = data ? qvariant_cast<QImage>(data->imageData()) : QImage();
                say("clip " + (data ? data->text().toUtf8().toBase64() : QByteArray("-")) + " " +
                    QByteArray::number(image.width()) + "x" + QByteArray::number(image.height()));
            } else if (command == "clear") {
                field->clear();
            } else if (command == "selectall") {
                field->selectAll();
                say("selected " + field->selectedText().toUtf8().toBase64());
            }
        }
    });

    window.show();
    window.activateWindow();
    field->setFocus();
    say("ready " + QByteArray::number(static_cast<qulonglong>(window.winId())));
    return app.exec();
}
