#include <gtest/gtest.h>

#include "app.h"

namespace {

// Runs one pass at time `at` with updates that take `cost` seconds each.
int Pass(sys::app::UpdateClock& clock, double& now, double cost) {
  return sys::app::RunDueUpdates(clock, [&now] { return now; }, [&now, cost] { now += cost; });
}

}  // namespace

TEST(SchedulerTest, OneUpdatePerPeriodWhenOnTime) {
  sys::app::UpdateClock clock;
  double now = 10.0;
  EXPECT_EQ(Pass(clock, now, 0), 1);
  EXPECT_DOUBLE_EQ(clock.next, 10.0 + clock.period);
  now = clock.next;
  EXPECT_EQ(Pass(clock, now, 0), 1);
}

TEST(SchedulerTest, CatchesUpWhenBehind) {
  sys::app::UpdateClock clock;
  double now = 0.5;
  Pass(clock, now, 0);
  now += 3.5 * clock.period;  // a slow frame: three updates fell due
  EXPECT_EQ(Pass(clock, now, 0), 3);
}

TEST(SchedulerTest, AtMostFourUpdatesThenAFreshSchedule) {
  sys::app::UpdateClock clock;
  double now = 1.0;
  Pass(clock, now, 0);
  now += 1.0;  // a second behind
  EXPECT_EQ(Pass(clock, now, 0), 4);
  EXPECT_EQ(clock.next, 0.0);
  EXPECT_EQ(Pass(clock, now, 0), 1);
  EXPECT_DOUBLE_EQ(clock.next, now + clock.period);
}

TEST(SchedulerTest, UpdatesSlowerThanThePeriodSlowTheGameDown) {
  sys::app::UpdateClock clock;
  double now = 0.25;
  const double slow = clock.period * 2;
  EXPECT_EQ(Pass(clock, now, slow), 4);
  EXPECT_EQ(clock.next, 0.0);
}
