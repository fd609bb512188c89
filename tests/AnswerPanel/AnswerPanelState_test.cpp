/*
 * Checks AnswerPanelState as a value type: the states streaming, displaying, error and hidden, and
 * how appending, finished, answerText, isVisible and isCut act on each of them. Descriptions count
 * user-perceived characters, not UTF-16 units. The count must stay right when a character arrives
 * split across tokens. The cap on answer length must keep only whole characters, whether the text
 * streams in or arrives whole. The file also checks how a preferred appearance resolves against
 * the system's dark setting, and how the panel is centred on the screen under the pointer.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "AnswerPanel/AnswerPanelPlacement.h"
#include "AnswerPanel/AnswerPanelState.h"
#include "AnswerPanel/ResolvedAnswerAppearance.h"

namespace halvoro {
namespace {

using State = AnswerPanelState;

// The second string counts as 5: e with a combining accent, t, é, a space, and the two flag halves
// as one. In the third, CR LF is a single character, so "\r\nab" counts as 3.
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

// The description of a state built token by token must match one built from the whole text at
// once, so a token that completes a character never adds to the count.
TEST(AnswerPanelStateTest, AppendingKeepsTheCountAcrossSplitCharacters) {
    // Tokens that split a cluster: a combining accent, the halves of a flag, CR then LF,
    // a joiner sequence.
    const QStringList tokens = {"e",          "\u0301",     "\r",     "\n",         "\U0001F1EB",
                                "\U0001F1F7", "\U0001F469", "\u200D", "\U0001F4BB", "x"};
    State state = State::streaming("");
    QString text;
    for (const QString& token : tokens) {
        // appending returns a new state; the old one is moved in and replaced by the result.
        state = std::move(state).appending(token);
        text += token;
        EXPECT_EQ(state.description(), State::streaming(text).description());
    }
    EXPECT_EQ(state.answerText(), text);
}

TEST(AnswerPanelStateTest, Operations) {
    // Only a streaming state grows. finished turns streaming into displaying and leaves error and
    // hidden as they are. An error has no answer text but is visible even with an empty message.
    // The kind of state takes part in equality.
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

// An answer keeps whole characters up to the cap, whether it streams in or comes whole, and
// nothing after; the count stays that of the text kept.
TEST(AnswerPanelStateTest, AnAnswerOverTheCapKeepsWholeCharactersUpToIt) {
    // The last case has a three-unit repeated unit, so the kept length is the cap rounded down to
    // a multiple of 3; a cap of 10 would keep 9.
    constexpr qsizetype cap = State::kAnswerCap;
    const struct {
        const char* name;
        QString lead;  // shifts where the cap falls in the repeated unit
        QString unit;
        qsizetype kept;
    } cases[] = {
        {"ASCII", "", "x", cap},
        {"the cap inside a surrogate pair", "a", QString::fromUtf16(u"😀"), cap - 1},
        {"the cap inside an accented letter", "a", QString::fromUtf16(u"é"), cap - 1},
        {"the cap between a letter and its accent", "", QString::fromUtf16(u"é́"), cap - cap % 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Enough copies of the unit to run about 5000 code units past the cap.
        const QString whole = c.lead + c.unit.repeated((cap + 5000) / c.unit.size());
        State streamed = State::streaming("");
        // Slices of 999 units put token boundaries at arbitrary places relative to both the
        // characters and the cap.
        for (qsizetype at = 0; at < whole.size(); at += 999) {
            streamed = std::move(streamed).appending(whole.mid(at, 999));
        }
        // Text appended after the cut must be dropped.
        streamed = std::move(streamed).appending("after the cut");
        const State shown = State::displaying(whole);
        // The streamed-then-finished state and the whole displayed text must agree on the cut, the
        // kept text and the count.
        for (const State& state : {streamed.finished(), shown}) {
            EXPECT_TRUE(state.isCut());
            EXPECT_EQ(state.answerText(), whole.left(c.kept));
            EXPECT_EQ(state.description(), State::displaying(whole.left(c.kept)).description());
        }
    }
    // Text exactly at the cap is not cut, even when the cap is reached by appending. One unit
    // beyond it is cut, and the cut flag alone makes two states with equal text unequal.
    EXPECT_FALSE(State::streaming(QString(cap, u'x')).isCut());
    EXPECT_FALSE(State::streaming(QString(cap - 1, u'x')).appending("y").isCut());
    EXPECT_TRUE(State::streaming(QString(cap, u'x')).appending("y").isCut());
    EXPECT_NE(State::streaming(QString(cap, u'x')),
              State::streaming(QString(cap, u'x')).appending("y"));
}

// A character split between two tokens where the cap falls goes whole: the token that ends
// at the cap (or just before it) is kept until the next one shows whether its last
// character goes on; the kept text never ends inside a character, and counts as it reads.
TEST(AnswerPanelStateTest, ACharacterSplitAcrossTokensAtTheCapGoesWhole) {
    // Each first token ends shortOfCap units before the cap. For the flag over the cap, the first
    // half fills cap-3 to cap-1, the second half would cross the cap, and so cap-3 units are kept.
    // The woman, joiner and laptop case drops three units: the two of the woman and the one of the
    // joiner.
    constexpr qsizetype cap = State::kAnswerCap;
    const QString flagF = QString::fromUtf16(u"\U0001F1EB");
    const QString flagR = QString::fromUtf16(u"\U0001F1F7");
    const QString smile = QString::fromUtf16(u"\U0001F600");
    const struct {
        const char* name;
        QString first;         // the end of the token that reaches the cap, or just short of it
        qsizetype shortOfCap;  // how far the first token ends short of the cap
        QString second;        // the start of the next token
        qsizetype kept;
    } cases[] = {
        {"a surrogate pair at the cap", smile.left(1), 0, smile.mid(1), cap - 1},
        {"the halves of a flag at the cap", flagF, 0, flagR, cap - 2},
        {"the halves of a flag over the cap", flagF, 1, flagR, cap - 3},
        {"an accent at the cap", "e", 0, "\u0301", cap - 1},
        {"a second accent at the cap", "e\u0301", 0, "\u0302", cap - 2},
        {"accents over the cap", "e", 1, "\u0301\u0302", cap - 2},
        {"a joiner sequence", QString::fromUtf16(u"\U0001F469\u200D"), 0,
         QString::fromUtf16(u"\U0001F4BB"), cap - 3},
        {"CR then LF", "\r", 0, "\n", cap - 1},
        {"two letters", "x", 0, "y", cap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pads with x so that the first token ends exactly shortOfCap units before the cap.
        const QString first = QString(cap - c.shortOfCap - c.first.size(), u'x') + c.first;
        const QString second = c.second + "after the cap";
        State state = State::streaming("").appending(first);
        // A token that ends at the cap is held uncut until the next token shows whether its last
        // character continues.
        EXPECT_FALSE(state.isCut());
        state = std::move(state).appending(second).appending("more").finished();
        const QString whole = first + second + "more";
        for (const State& shown : {state, State::displaying(whole)}) {
            EXPECT_TRUE(shown.isCut());
            EXPECT_EQ(shown.answerText().size(), c.kept);
            EXPECT_TRUE(shown.answerText() == whole.left(c.kept));
            EXPECT_EQ(shown.description().toStdString(),
                      State::displaying(whole.left(c.kept)).description().toStdString());
        }
    }
}

// Only automatic looks at the system's dark flag; an explicit preference ignores it.
TEST(AnswerPanelStateTest, ResolvedAppearance) {
    using P = AppPreferences::AnswerPanelAppearance;
    using R = ResolvedAnswerAppearance;
    EXPECT_EQ(resolveAnswerAppearance(P::dark, false), R::dark);
    EXPECT_EQ(resolveAnswerAppearance(P::light, true), R::light);
    EXPECT_EQ(resolveAnswerAppearance(P::automatic, true), R::dark);
    EXPECT_EQ(resolveAnswerAppearance(P::automatic, false), R::light);
}

// A 560×360 panel on the 1280×775 screen sits at ((1280-560)/2, (775-360)/2) = (360, 207.5). On
// the second screen it sits at 1280+(1920-560)/2 = 1960 and (1080-360)/2 = 360. The last two
// pointers fall inside neither frame, and the expected origin is the main screen's centre.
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
