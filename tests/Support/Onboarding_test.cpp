/*
 * Checks the onboarding model through its public surface. It covers each OnboardingStep's action
 * and liveness, and shows that the payload a step carries (an ActionKind or a Showcase) counts in
 * equality and in both Qt and std hashing. It also checks the step order OnboardingFlow builds for
 * each mode. The flow is moved only by advance and goBack, and its cursor is read back through
 * index, current, isLast, canGoBack and canAdvance. PermissionState is checked for its rule that
 * every flag must be granted.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <unordered_set>

#include "Support/OnboardingFlow.h"
#include "Support/PermissionState.h"

using namespace halvoro;

// Each row pairs a step with the action it must report and whether it is live; nullopt rows expect
// no action. askAnything, rewrite and explain all report ask, and a showcase reports dictate
// whatever Showcase it carries.
TEST(OnboardingStep, ActionAndLivenessPerCase) {
    using S = OnboardingStep;
    const struct {
        OnboardingStep step;
        std::optional<ActionKind> action;
        bool live;
    } cases[] = {
        {S::welcome(), std::nullopt, false},
        {S::permissions(), std::nullopt, false},
        {S::hotkeyTest(ActionKind::translate), ActionKind::translate, true},
        {S::micTest(), std::nullopt, true},
        {S::practice(ActionKind::polish), ActionKind::polish, true},
        {S::askAnything(), ActionKind::ask, true},
        {S::rewrite(), ActionKind::ask, true},
        {S::explain(), ActionKind::ask, true},
        {S::showcase(Showcase::lists), ActionKind::dictate, true},
        {S::polishExplainer(), std::nullopt, false},
        {S::summary(), std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The step's kind, printed as an int, names the failing row.
        EXPECT_EQ(c.step.action(), c.action) << static_cast<int>(c.step.kind());
        EXPECT_EQ(c.step.isLive(), c.live) << static_cast<int>(c.step.kind());
    }
}

TEST(OnboardingStep, PayloadTakesPartInEqualityAndHash) {
    using S = OnboardingStep;
    const std::vector<OnboardingStep> distinct{
        S::hotkeyTest(ActionKind::dictate), S::hotkeyTest(ActionKind::ask),
        S::practice(ActionKind::dictate),   S::showcase(Showcase::fillers),
        S::showcase(Showcase::lists),       S::welcome(),
    };
    // Six distinct values go into each set, so a hash or equality that ignored the payload would
    // merge the two hotkeyTest steps and leave five.
    QSet<OnboardingStep> qset(distinct.begin(), distinct.end());
    std::unordered_set<OnboardingStep> stdset(distinct.begin(), distinct.end());
    EXPECT_EQ(qset.size(), static_cast<qsizetype>(distinct.size()));
    EXPECT_EQ(stdset.size(), distinct.size());
    // Differing hashes are asserted for this one pair only; the set sizes above catch equality
    // ignoring the payload, not every collision.
    EXPECT_NE(qHash(S::hotkeyTest(ActionKind::dictate)), qHash(S::hotkeyTest(ActionKind::ask)));
    EXPECT_EQ(S::hotkeyTest(ActionKind::ask), S::hotkeyTest(ActionKind::ask));
    EXPECT_EQ(qHash(S::hotkeyTest(ActionKind::ask)), qHash(S::hotkeyTest(ActionKind::ask)));
}

TEST(OnboardingFlow, FullWalkthroughOrderAndSaturatingCursor) {
    using S = OnboardingStep;
    OnboardingFlow flow(OnboardingMode::fullWalkthrough);
    const std::vector<OnboardingStep> expected{
        S::welcome(),
        S::permissions(),
        S::micTest(),
        S::hotkeyTest(ActionKind::dictate),
        S::practice(ActionKind::dictate),
        S::showcase(Showcase::fillers),
        S::showcase(Showcase::lists),
        S::hotkeyTest(ActionKind::translate),
        S::practice(ActionKind::translate),
        S::hotkeyTest(ActionKind::ask),
        S::practice(ActionKind::ask),
        S::askAnything(),
        S::explain(),
        S::rewrite(),
        S::polishExplainer(),
        S::summary(),
    };
    // fullWalkthrough gives sixteen steps, index 0 to 15, with the mic test before the first
    // hotkey test and the summary last.
    EXPECT_EQ(flow.steps, expected);
    EXPECT_EQ(flow.current(), S::welcome());
    EXPECT_FALSE(flow.canGoBack());
    EXPECT_FALSE(flow.isLast());
    EXPECT_TRUE(flow.canAdvance());

    // goBack at index 0 keeps the cursor at 0 instead of going negative.
    flow.goBack();
    EXPECT_EQ(flow.index, 0);

    const OnboardingFlow fresh(OnboardingMode::fullWalkthrough);
    // Flows compare by their state: one that went back from the start equals a fresh flow, and a
    // single advance makes them differ.
    EXPECT_EQ(flow, fresh);
    flow.advance();
    EXPECT_NE(flow, fresh);

    // One advance already taken plus fourteen more reaches index 15, the summary.
    for (int i = 1; i < 15; ++i) {
        flow.advance();
    }
    EXPECT_EQ(flow.current(), S::summary());
    EXPECT_TRUE(flow.isLast());
    EXPECT_FALSE(flow.canAdvance());
    // advance on the last step saturates: index stays 15, and one goBack then lands on
    // polishExplainer.
    flow.advance();
    EXPECT_EQ(flow.index, 15);
    flow.goBack();
    EXPECT_EQ(flow.current(), S::polishExplainer());
}

// permissionsOnly holds one step, so the cursor is both first and last and neither advance nor
// goBack moves it off 0.
TEST(OnboardingFlow, PermissionsOnlyIsOneStepThatIsFirstAndLast) {
    OnboardingFlow flow(OnboardingMode::permissionsOnly);
    EXPECT_EQ(flow.steps, std::vector<OnboardingStep>{OnboardingStep::permissions()});
    EXPECT_TRUE(flow.isLast());
    EXPECT_FALSE(flow.canGoBack());
    EXPECT_FALSE(flow.canAdvance());
    flow.advance();
    flow.goBack();
    EXPECT_EQ(flow.index, 0);
}

// allGranted needs all three flags true; one false flag makes anyMissing true, and so does a
// default-built state.
TEST(PermissionState, AllGrantedOnlyWithEveryFlag) {
    EXPECT_TRUE((PermissionState{true, true, true}).allGranted());
    const PermissionState noInput{true, false, true};
    EXPECT_FALSE(noInput.allGranted());
    EXPECT_TRUE(noInput.anyMissing());
    EXPECT_TRUE(PermissionState{}.anyMissing());
}
