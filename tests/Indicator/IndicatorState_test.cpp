/*
 * Checks the text each IndicatorState gives for the log, and that a notice and an error with the
 * same text compare unequal.
 */
#include <gtest/gtest.h>

#include "Indicator/IndicatorState.h"

namespace halvoro {
namespace {

TEST(IndicatorStateTest, Descriptions) {
    EXPECT_EQ(IndicatorState::notice("Copied").description(), "notice(Copied)");
    EXPECT_EQ(IndicatorState::error("Sign in to dictate").description(),
              "error(Sign in to dictate)");
    EXPECT_EQ(IndicatorState::hidden().description(), "hidden");
    EXPECT_EQ(IndicatorState::recording().description(), "recording");
    EXPECT_EQ(IndicatorState::processing().description(), "processing");
    EXPECT_NE(IndicatorState::notice("a"), IndicatorState::error("a"));
}

}  // namespace
}  // namespace halvoro
