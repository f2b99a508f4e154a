#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.h"
#include "graphics.h"
#include "headless_host.h"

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

namespace {

// Writes down what the loop asks of it, and when.
class LoggingApp : public c_App {
 public:
  explicit LoggingApp(sys::Host& host) : host_(host) {}
  int p_OnUpdate() override { return Note("update"); }
  int p_OnRender() override { return Note("render"); }
  int p_OnResume() override { return Note("resume"); }

  std::vector<std::string> log;
  std::vector<double> times;

 private:
  int Note(const char* what) {
    log.push_back(what);
    times.push_back(host_.Seconds());
    return 0;
  }
  sys::Host& host_;
};

}  // namespace

TEST(MainLoopTest, WithoutFocusNothingRunsUntilFocusReturnsAndTheAppResumes) {
  headless::HeadlessHost host(640, 480);
  sys::SetHost(&host);
  sys::app::Reset();
  sys::gfx::Reset();
  LoggingApp app(host);
  app.m_new();
  bb_app_SetUpdateRate(60);
  sys::app::UpdateClock clock;
  host.SetSeconds(1.0);
  sys::app::RunPass(clock);
  host.LoseFocusFor(30.0);
  sys::app::RunPass(clock);
  const std::vector<std::string> expected = {"render", "update", "render", "resume", "update"};
  EXPECT_EQ(app.log, expected);
  EXPECT_DOUBLE_EQ(app.times[3], 31.0);  // resumed the moment focus came back
  // Nothing was drawn while away; the second render repeated the first, so
  // the window kept the picture it had.
  EXPECT_EQ(host.Frames(), 1);
  sys::app::Reset();
  sys::SetHost(nullptr);
}
