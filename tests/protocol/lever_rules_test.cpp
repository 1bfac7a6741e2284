// The lever's numbers: values by direction, press values, Auto steps and
// the duration text that Enter rewrites and Auto reads.
#include "lever_rules.h"

#include <gtest/gtest.h>

namespace vela::lever {
namespace {

// Checks the lever's arithmetic from tables: positions run 0 to 129, and the direction, 0 or 1,
// picks the end a transition starts from and the end it completes at. Duration text is read by
// Auto as milliseconds and rewritten by Enter as an SS:CC field, and the Auto tick period is
// derived from those milliseconds.
TEST(LeverRules, ValuesRunFromTheStartEndToTheCompletingEndInBothDirections) {
  // Direction 1 gives 129 minus the position and direction 0 gives the position itself; the press
  // value clamps that to 1..128, so 129 presses 128 and 0 presses 1.
  const struct {
    int position;
    std::uint8_t direction, value, press;
  } cases[] = {
      {128, 1, 1, 1}, {1, 1, 128, 128},   {64, 1, 65, 65}, {129, 1, 0, 1}, {0, 1, 129, 128},
      {1, 0, 1, 1},   {128, 0, 128, 128}, {64, 0, 64, 64}, {0, 0, 0, 1},   {129, 0, 129, 128},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(transition_value(c.position, c.direction), c.value) << c.position << " d " << int(c.direction);
    EXPECT_EQ(press_value(c.position, c.direction), c.press) << c.position << " d " << int(c.direction);
  }
  EXPECT_EQ(start_end(1), kBottom);
  EXPECT_EQ(completing_end(1), kTop);
  EXPECT_EQ(start_end(0), kTop);
  EXPECT_EQ(completing_end(0), kBottom);
}

TEST(LeverRules, AutoStepsTowardsTheCompletingEndAndNeverPastAnEnd) {
  EXPECT_EQ(auto_step(129, 1), 128);
  EXPECT_EQ(auto_step(1, 1), 0);
  EXPECT_EQ(auto_step(0, 1), 0);
  EXPECT_EQ(auto_step(0, 0), 1);
  EXPECT_EQ(auto_step(128, 0), 129);
  EXPECT_EQ(auto_step(129, 0), 129);
  // From rest at 129 in direction 1, the loop counts the 128 steps onto 128..1 and stops on the
  // step that reaches 0, hence steps + 1.
  int position = 129, steps = 0;
  while (!at_an_end(position = auto_step(position, 1))) ++steps;
  EXPECT_EQ(steps + 1, 129) << "a whole transition from rest takes 129 ticks";
}

// Auto reads "a:b" as a seconds and b hundredths and a bare number as
// seconds; Enter reads a bare number as hundredths and leaves "SS:CC" that
// Auto runs as Enter read it.
TEST(LeverRules, DurationTextIsSecondsAndHundredths) {
  // Auto caps at 99990 ms, so "250" read as seconds gives 99990, while Enter reads it as
  // hundredths and gives "02:50"; Enter turns anything under one second, and empty, negative or
  // non-numeric text, into "01:00".
  const struct {
    const char* text;
    int auto_ms;
    const char* entered;
  } cases[] = {
      {"02:00", 2000, "02:00"}, {"2:50", 2500, "02:50"},  {"2:5", 2050, "02:05"},   {"12:", 12000, "12:00"},
      {":30", 300, "01:00"},    {"00:00", 0, "01:00"},    {"", 0, "01:00"},         {"99:99", 99990, "99:99"},
      {"5", 5000, "01:00"},     {"05", 5000, "01:00"},    {"99", 99000, "01:00"},   {"100", 99990, "01:00"},
      {"250", 99990, "02:50"},  {"1234", 99990, "12:34"}, {"9999", 99990, "99:99"}, {"0235:00", 99990, "99:99"},
      {"-40", 0, "01:00"},      {"abc", 0, "01:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(duration_ms(c.text), c.auto_ms) << c.text;
    EXPECT_EQ(normalised_duration(c.text), c.entered) << c.text;
    EXPECT_TRUE(is_duration_text(normalised_duration(c.text))) << c.text;
  }
}

TEST(LeverRules, TheDurationFieldHoldsFourDigitsAndOneColonAtMost) {
  for (const char* text : {"", "0", "02:00", "2:", ":5", ":", "99:99", "1234", "12:3", "0:00"}) {
    EXPECT_TRUE(is_duration_text(text)) << text;
  }
  for (const char* text : {"0235:00", "023:00", "02:000", "12345", "1:2:3", "-1", "2.5", " 5", "a", "100:00"}) {
    EXPECT_FALSE(is_duration_text(text)) << text;
  }
}

TEST(LeverRules, AutoPeriodIsAHundredTwentyEighthOfTheDurationAndAtLeastOneMs) {
  // The period is the duration over 128, rounded down, with 1 as the floor: 2000 gives 15, 2500
  // gives 19, 99990 gives 781, and 127, 0 or less give 1.
  const struct {
    int duration, period;
  } cases[] = {{2000, 15}, {2500, 19}, {0, 1}, {-400, 1}, {127, 1}, {256, 2}, {99990, 781}};
  for (const auto& c : cases) EXPECT_EQ(auto_period_ms(c.duration), c.period) << c.duration;
}

}  // namespace
}  // namespace vela::lever
