#include <gtest/gtest.h>

#include <QStringList>

#include "AnswerPanel/AnswerPanelPlacement.h"
#include "AnswerPanel/AnswerPanelState.h"
#include "AnswerPanel/ResolvedAnswerAppearance.h"

namespace halvoro {
namespace {

using State = AnswerPanelState;

TEST(AnswerPanelStateTest, DescriptionsCountCharacters) {
    struct Case {
        State state;
        const char* expected;
    };
    const Case cases[] = {
        {State::streaming(""), "streaming(0 chars)"},
        {State::streaming(QString::fromUtf16(u"e\u0301t\u00e9 \U0001F1EB\U0001F1F7")),
         "streaming(5 chars)"},
        {State::displaying("\r\nab"), "displaying(3 chars)"},
        {State::error("No network"), "error(No network)"},
        {State::hidden(), "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.state.description(), QString::fromUtf8(c.expected));
    }
}

TEST(AnswerPanelStateTest, AppendingKeepsTheCountAcrossSplitCharacters) {
    // Tokens that split a cluster: a combining accent, the halves of a flag, CR then LF,
    // a joiner sequence.
    const QStringList tokens = {"e",          "\u0301",     "\r",     "\n",         "\U0001F1EB",
                                "\U0001F1F7", "\U0001F469", "\u200D", "\U0001F4BB", "x"};
    State state = State::streaming("");
    QString text;
    for (const QString& token : tokens) {
        state = std::move(state).appending(token);
        text += token;
        EXPECT_EQ(state.description(), State::streaming(text).description());
    }
    EXPECT_EQ(state.answerText(), text);
}

TEST(AnswerPanelStateTest, Operations) {
    EXPECT_EQ(State::streaming("a").appending("b"), State::streaming("ab"));
    EXPECT_EQ(State::displaying("a").appending("b"), State::displaying("a"));
    EXPECT_EQ(State::error("m").appending("b"), State::error("m"));
    EXPECT_EQ(State::hidden().appending("b"), State::hidden());
    EXPECT_EQ(State::streaming("a").finished(), State::displaying("a"));
    EXPECT_EQ(State::error("m").finished(), State::error("m"));
    EXPECT_EQ(State::hidden().finished(), State::hidden());
    EXPECT_EQ(State::error("m").answerText(), "");
    EXPECT_EQ(State::displaying("t").answerText(), "t");
    EXPECT_FALSE(State::hidden().isVisible());
    EXPECT_TRUE(State::error("").isVisible());
    EXPECT_NE(State::streaming("a"), State::displaying("a"));
}

TEST(AnswerPanelStateTest, ResolvedAppearance) {
    using P = AppPreferences::AnswerPanelAppearance;
    using R = ResolvedAnswerAppearance;
    EXPECT_EQ(resolveAnswerAppearance(P::dark, false), R::dark);
    EXPECT_EQ(resolveAnswerAppearance(P::light, true), R::light);
    EXPECT_EQ(resolveAnswerAppearance(P::automatic, true), R::dark);
    EXPECT_EQ(resolveAnswerAppearance(P::automatic, false), R::light);
}

TEST(AnswerPanelPlacementTest, CentredOnTheScreenUnderThePointer) {
    const std::vector<QRectF> frames = {{0, 0, 1280, 775}, {1280, 0, 1920, 1080}};
    const QRectF main = frames[0];
    struct Case {
        const char* name;
        QPointF mouse;
        QPointF origin;
    };
    const Case cases[] = {
        {"first screen", {100, 100}, {360, 207.5}},
        {"second screen", {1500, 900}, {1960, 360}},
        {"over the first screen's panel strip", {100, 790}, {360, 207.5}},
        {"on no screen", {-50, -50}, {360, 207.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF frame = AnswerPanelPlacement::screenFrame(c.mouse, frames, main);
        EXPECT_EQ(AnswerPanelPlacement::centeredOrigin(frame, {560, 360}), c.origin);
    }
}

}  // namespace
}  // namespace halvoro
