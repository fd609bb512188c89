// Answers of any shape reach the answer panel, up to its length cap, without a freeze: the test
// entry of the app on the dictation desktop with its event loop probe, the assistant's loopback
// peer sending each answer as 1000-character tokens. And the first panel of a run takes the
// desktop's look.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include "AnswerPanel/AnswerMarkdown.h"
#include "AnswerPanel/AnswerPanelState.h"
#include "AnswerPanel/MarkdownText.h"
#include "DictationDesktopTest.h"
#include "support/TestUtil.h"
#include "support/UiKit/FakeSettingsPortal.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;

// As the test entry prints a text: its length and SHA-1.
QString lengthAndHash(const QString& text) {
    return QString::number(text.size()) + ' ' +
           QString::fromLatin1(
               QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QByteArray asTokens(const QString& answer) {
    QByteArray events;
    for (qsizetype at = 0; at < answer.size(); at += 1000) {
        events += test::sse::token(answer.mid(at, 1000));
    }
    return events + test::sse::done("1");
}

QString repeatedTo(const QString& unit, qsizetype size) {
    return unit.repeated(size / unit.size());
}

class AnswerPanelHugeAnswersTest : public test::DictationDesktopTest {
  protected:
    static void SetUpTestSuite() {
        if (startDesktop()) {
            speech = speak("What is this?", SPEECH_DIR "/huge_answer_speech.wav");
        }
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DictationDesktopTest::SetUp());
        ASSERT_GT(speech.length, 0ms) << "espeak-ng made no speech";
        app.asr.onText(
            "end",
            {test::PeerAction::text(R"({"type":"final","text":"what is this","language":"en"})"),
             test::PeerAction::text(R"({"type":"done"})")});
    }

    // One Ask whose answer is `answer`; returns the app's output from its first token on,
    // up to the clipboard line of its Copy.
    QString ask(qsizetype answerLength) {
        const qsizetype mark = app.output().size();
        speakHolding("Shift_R", speech);
        static const QRegularExpression firstToken(
            QStringLiteral("Answer panel -> streaming\\([1-9]"));
        static const QRegularExpression copied(QStringLiteral("clipboard: \\d+ [0-9a-f]{40}"));
        const bool done =
            test::waitUntil([&] { return copied.match(app.output().mid(mark)).hasMatch(); }, 120s);
        const QString since = app.output().mid(mark);
        EXPECT_TRUE(done) << "answer of " << answerLength
                          << " characters: " << since.right(4000).toStdString();
        const qsizetype first = since.indexOf(firstToken);
        return first < 0 ? QString() : since.mid(first);
    }

    static inline test::Speech speech;
};

TEST_F(AnswerPanelHugeAnswersTest, HugeOrHostileAnswersShowUpToTheCapWithoutAFreeze) {
    const struct {
        const char* name;
        QString answer;
    } cases[] = {
        {"200 KB of x", QString(200 * 1024, u'x')},
        {"400 KB of Japanese without a line break",
         repeatedTo(QString::fromUtf8("日本語の文章には改行がありません"), 400 * 1024)},
        {"1 MB of *a_", repeatedTo("*a_ ", 1024 * 1024)},
        {"100 KB of [a](", repeatedTo("[a](", 100 * 1024)},
    };
    const QString warmUp = "A **short** answer.";
    app.assist.respondWith(test::PeerResponse::events().send(asTokens(warmUp)));
    for (const auto& c : cases) {
        app.assist.respondWith(test::PeerResponse::events().send(asTokens(c.answer)));
    }
    ASSERT_TRUE(app.launch({"--lag-probe", "--trace-answer"})) << app.output().toStdString();
    ASSERT_TRUE(desktop->activateTarget());
    ASSERT_FALSE(ask(warmUp.size()).isEmpty());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::spin(1s);
        const QString since = ask(c.answer.size());
        ASSERT_FALSE(since.isEmpty());
        // From the first token to the answer shown.
        const qsizetype shownAt = since.indexOf("answer shown: ");
        ASSERT_GE(shownAt, 0);
        const std::chrono::milliseconds stall =
            test::DictationApp::longestStall(since.left(shownAt));
        RecordProperty(std::string("longest stall ms, ") + c.name, static_cast<int>(stall.count()));
        EXPECT_LT(stall, test::stallBound()) << since.left(shownAt).right(3000).toStdString();
        // What comes past the cap is dropped; no character of these answers spans two units.
        const QString kept = c.answer.left(AnswerPanelState::kAnswerCap);
        const QString shown =
            MarkdownText::layoutText(kept, AnswerMarkdown::MarkdownFonts::forScale(1.0))
                .text.replace(QChar::ParagraphSeparator, u'\n');
        EXPECT_TRUE(since.contains("answer shown: " + lengthAndHash(shown)));
        EXPECT_TRUE(
            since.contains("clipboard: " + lengthAndHash(AnswerMarkdown::markdownPlainText(kept))));
    }
}

// The mean lightness of the middle of the window called `name`, as the X server shows it;
// the picture is kept under the build folder. None when the window cannot be read.
std::optional<int> middleLightness(const QString& name, const QString& picture) {
    const QString window = test::DictationDesktop::windowNamed(name);
    if (window.isEmpty()) {
        return std::nullopt;
    }
    QDir().mkpath(QFileInfo(picture).absolutePath());
    QProcess import;
    import.start("import", {"-window", window, picture});
    if (!import.waitForFinished(20000) || import.exitCode() != 0) {
        return std::nullopt;
    }
    const QImage image(picture);
    const QRect middle = image.rect().adjusted(40, 40, -40, -40);
    if (middle.isEmpty()) {
        return std::nullopt;
    }
    qint64 sum = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            sum += image.pixelColor(x, y).lightness();
        }
    }
    return static_cast<int>(sum / (qint64(middle.width()) * middle.height()));
}

// On a dark desktop, with the panel at Auto, the first answer panel of the run is dark: the
// desktop's settings portal is asked at launch and answers before the first question.
TEST_F(AnswerPanelHugeAnswersTest, OnADarkDesktopTheFirstPanelIsDark) {
    const QString connection = QStringLiteral("dark desktop portal");
    QDBusConnection portalBus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection);
    test::FakeSettingsPortal portal(1);
    ASSERT_TRUE(portalBus.registerVirtualObject(test::FakeSettingsPortal::path, &portal));
    ASSERT_TRUE(portalBus.registerService("org.freedesktop.portal.Desktop"));
    const auto gone = qScopeGuard([&] {
        portalBus.unregisterService("org.freedesktop.portal.Desktop");
        portalBus.unregisterObject(test::FakeSettingsPortal::path);
        QDBusConnection::disconnectFromBus(connection);
    });
    const QString answer = "A **short** answer.";
    app.assist.respondWith(test::PeerResponse::events().send(asTokens(answer)));
    ASSERT_TRUE(app.launch({"--trace-answer"})) << app.output().toStdString();
    ASSERT_TRUE(desktop->activateTarget());
    ASSERT_FALSE(ask(answer.size()).isEmpty());

    const std::optional<int> lightness =
        middleLightness("Halvoro Answer", QCoreApplication::applicationDirPath() +
                                              "/screenshots/answer-first-on-a-dark-desktop.png");
    ASSERT_TRUE(lightness.has_value()) << "the answer panel's window was not found";
    EXPECT_LT(*lightness, 80);
}

}  // namespace
}  // namespace halvoro
