/*
 * Checks that ZemError compares all its fields and maps every code to and from its raw name
 * exactly, and that Log's categories and escaping keep each logged message on one line. Each
 * escape case goes through escaped, through escapedLine, and through escapedLine over escaped's
 * output, so the three must agree. The last test puts in a recording handler, installs the line
 * handler over it twice, and restores the earlier handler before it checks what was recorded.
 */
#include <gtest/gtest.h>

#include "Support/Log.h"
#include "Support/ZemError.h"

using namespace halvoro;

TEST(ZemError, EqualityComparesAllThreeFields) {
    const ZemError a{ZemError::Code::asrTimeout, "msg", "detail"};
    EXPECT_EQ(a, (ZemError{ZemError::Code::asrTimeout, "msg", "detail"}));
    EXPECT_NE(a, (ZemError{ZemError::Code::asrTimeout, "msg", "other detail"}));
    EXPECT_NE(a, (ZemError{ZemError::Code::asrTimeout, "other", "detail"}));
    EXPECT_NE(a, (ZemError{ZemError::Code::unexpected, "msg", "detail"}));
}

TEST(ZemError, RawValuesRoundTripAndParsingIsExact) {
    // Walks every code from zero up to emailNotConfirmed, so only codes numbered in that range are
    // covered. Each must have a non-empty raw name that parses back to the same code.
    for (int i = 0; i <= static_cast<int>(ZemError::Code::emailNotConfirmed); ++i) {
        const auto code = static_cast<ZemError::Code>(i);
        const QString raw = toRaw(code);
        ASSERT_FALSE(raw.isEmpty());
        EXPECT_EQ(parseZemErrorCode(raw), code) << raw.toStdString();
    }
    EXPECT_EQ(toRaw(ZemError::Code::accessibilitySetValueRefused), "accessibilitySetValueRefused");
    EXPECT_EQ(parseZemErrorCode(u"asrTimeout"), ZemError::Code::asrTimeout);
    // Parsing is exact about case and whitespace, so a capitalised name, padding on either side or
    // the empty string gives no code.
    for (const char* bad : {"AsrTimeout", " asrTimeout", "asrTimeout ", ""}) {
        EXPECT_FALSE(parseZemErrorCode(QString::fromUtf8(bad)).has_value()) << bad;
    }
}

TEST(Log, CategoriesAreStableAndNamedUnderTheSubsystem) {
    // Each accessor returns the same category object on every call, so the addresses taken in the
    // table below are stable.
    EXPECT_EQ(&Log::store(), &Log::store());
    const std::pair<const QLoggingCategory*, const char*> table[] = {
        {&Log::app(), "app"},
        {&Log::hotkey(), "hotkey"},
        {&Log::audio(), "audio"},
        {&Log::asr(), "asr"},
        {&Log::cleanup(), "cleanup"},
        {&Log::injector(), "injector"},
        {&Log::indicator(), "indicator"},
        {&Log::store(), "store"},
        {&Log::assist(), "assist"},
        {&Log::answerPanel(), "answerPanel"},
    };
    for (const auto& [category, name] : table) {
        // A name is the subsystem prefix plus the short name, so store gives
        // com.halvoro.Halvoro.store.
        EXPECT_EQ(QString::fromLatin1(category->categoryName()),
                  QString("com.halvoro.Halvoro.") + name);
    }
}

TEST(Log, EscapedTextCannotEndOrForgeALine) {
    struct Case {
        QString text;
        QString logged;
    };
    const Case cases[] = {
        {"plain text, kept: é 日本", "plain text, kept: é 日本"},
        {"a\nb\r\nc\td", R"(a\nb\r\nc\td)"},
        {QString("x") + QChar(0x1B) + "[31m" + QChar(0x7F) + QChar(0x85),
         R"(x\u{001b}[31m\u{007f}\u{0085})"},
        {QString("evil") + QChar(0x202E) + "exe.txt" + QChar(0x2066),
         R"(evil\u{202e}exe.txt\u{2066})"},
        {QString("a") + QChar(0x2028) + "b" + QChar(0x2029), R"(a\u{2028}b\u{2029})"},
        {R"(a\nb)", R"(a\\nb)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged.toStdString());
        EXPECT_EQ(halvoro::Log::escaped(c.text), c.logged);
        // The line handler's escape leaves backslashes alone, so escaping twice changes
        // nothing the second time.
        const QString line = halvoro::Log::escapedLine(c.text);
        // escapedLine gives escaped's output with each doubled backslash undone. In the last case
        // escaped gives a\\nb and escapedLine gives a\nb, the same four characters as the input.
        EXPECT_EQ(line, QString(c.logged).replace(R"(\\)", R"(\)"));
        EXPECT_EQ(halvoro::Log::escapedLine(halvoro::Log::escaped(c.text)),
                  halvoro::Log::escaped(c.text));
    }
}

// Installed over another handler, the line handler hands each message on once, as one line;
// installing it twice changes nothing.
TEST(Log, TheLineHandlerWritesEachMessageAsOneLine) {
    // Static because a lambda with no captures is needed to convert to QtMessageHandler, a plain
    // function pointer. It is cleared so a repeated run starts empty.
    static QStringList written;
    written.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { written << text; });
    halvoro::Log::installLineHandler();
    halvoro::Log::installLineHandler();
    // The newline and the terminal escape sequence come out escaped in one recorded line. The
    // expected list also shows that installing the handler twice did not hand the message on
    // twice.
    qCInfo(halvoro::Log::app()).noquote() << "peer said: a\nb\x1b[2J";
    qCWarning(halvoro::Log::app(), "plain %s", "text");
    // Restoring the earlier handler keeps later tests from writing into this test's list.
    qInstallMessageHandler(before);
    EXPECT_EQ(written, QStringList({R"(peer said: a\nb\u{001b}[2J)", "plain text"}));
}
