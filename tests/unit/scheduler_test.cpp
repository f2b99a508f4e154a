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

// The main loop's passes over a logging app on the headless host, which
// starts at second 1 and updates 60 times a second.
class MainLoopTest : public ::testing::Test {
 protected:
  MainLoopTest() : host(640, 480), app(host) {
    sys::SetHost(&host);
    sys::app::Reset();
    sys::gfx::Reset();
    app.m_new();
    bb_app_SetUpdateRate(60);
    host.SetSeconds(1.0);
  }
  ~MainLoopTest() override {
    sys::app::Reset();
    sys::SetHost(nullptr);
  }

  headless::HeadlessHost host;
  LoggingApp app;
  sys::app::UpdateClock clock;
};

TEST_F(MainLoopTest, WithoutFocusNothingRunsUntilFocusReturnsAndTheAppResumes) {
  sys::app::RunPass(clock);
  host.LoseFocusFor(30.0);
  sys::app::RunPass(clock);
  const std::vector<std::string> expected = {"render", "update", "render", "resume", "update"};
  EXPECT_EQ(app.log, expected);
  EXPECT_DOUBLE_EQ(app.times[3], 31.0);  // resumed the moment focus came back
  // Nothing was drawn while away; the second render repeated the first, so
  // the window kept the picture it had.
  EXPECT_EQ(host.Frames(), 1);
}

// A frame that repeats the last is not drawn, so nothing waits on a swap: the
// loop's own sleep must keep the updates on their schedule.
TEST_F(MainLoopTest, UpdatesKeepTheirScheduleWhileFramesRepeat) {
  constexpr int kPasses = 30;
  for (int i = 0; i < kPasses; ++i) sys::app::RunPass(clock);
  std::vector<double> updates;
  for (size_t i = 0; i < app.log.size(); ++i) {
    if (app.log[i] == "update") updates.push_back(app.times[i]);
  }
  ASSERT_EQ(updates.size(), static_cast<size_t>(kPasses));
  for (size_t i = 1; i < updates.size(); ++i) {
    EXPECT_NEAR(updates[i] - updates[i - 1], 1.0 / 60, 1e-9) << i;
  }
  EXPECT_EQ(host.Frames(), 1);  // the app draws nothing: every later frame repeats the first
}
