// The permission request: granted already, granted or denied within the time-out, and
// no answer in time.
#include "CameraFixture.h"

namespace {

// Each callback leaves a text with its name and the frame it ran in, so one comparison checks
// which callback ran, how often and when.
class WrapperCameraPermissionTest : public CameraFixture {
 protected:
  void Request() {
    wrapper->RequestPermission([this] { outcomes.push_back("success@" + std::to_string(Frame())); },
                               [this] { outcomes.push_back("failure@" + std::to_string(Frame())); });
  }
  int Frame() const { return scene->time().frameCount(); }
  // Stays empty as long as neither callback has run.
  std::vector<std::string> outcomes;
};

TEST_F(WrapperCameraPermissionTest, AlreadyGrantedSucceedsInTheSameFrameWithoutAPrompt) {
  Grant();
  AddSensor();
  Step();
  Request();
  // One Step has made the frame count 1 and none follows the request, so the callback ran inside
  // RequestPermission itself.
  EXPECT_EQ(outcomes, std::vector<std::string>{"success@1"});
  EXPECT_FALSE(engine::Permission::prompted());
  EXPECT_FALSE(wrapper->RequestingPermission());
}

TEST_F(WrapperCameraPermissionTest, AGrantSucceedsOneFrameAfterTheAnswer) {
  AddSensor();
  Step();
  Request();
  EXPECT_TRUE(wrapper->RequestingPermission());
  EXPECT_EQ(engine::Permission::prompted(), engine::Permission::Camera);
  for (int frame = 0; frame < 10; ++frame) Step();
  EXPECT_TRUE(outcomes.empty());
  engine::Permission::AnswerPrompt(engine::Permission::Answer::Allow);  // between frames 11 and 12
  EXPECT_FALSE(wrapper->RequestingPermission());
  Step();
  EXPECT_TRUE(outcomes.empty()) << "the frame that sees the answer waits one more";
  Step();
  // The request is made in frame 1 and ten more frames lead to 11. Frame 12 sees the answer and
  // frame 13 calls back.
  EXPECT_EQ(outcomes, std::vector<std::string>{"success@13"});
}

TEST_F(WrapperCameraPermissionTest, ADenialFails) {
  for (auto answer : {engine::Permission::Answer::Deny, engine::Permission::Answer::DenyAlways}) {
    // Forgets the first denial, so the second round starts with a fresh prompt. The sensor is
    // added once and serves both rounds.
    engine::Permission::Reset();
    outcomes.clear();
    if (!wrapper) AddSensor();
    Step();
    Request();
    engine::Permission::AnswerPrompt(answer);
    Step();
    Step();
    ASSERT_EQ(outcomes.size(), 1u);
    // The frame number keeps growing over the two rounds, so only the seven letters of "failure"
    // are compared.
    EXPECT_EQ(outcomes[0].substr(0, 7), "failure");
  }
}

TEST_F(WrapperCameraPermissionTest, NoAnswerWithinTheTimeOutLogsTheErrorAndCallsNothing) {
  AddSensor(1.0f);
  Step();
  Request();
  // The frames must together outlast the time-out of 1.0 given to AddSensor; a longer time-out
  // needs more of them.
  for (int frame = 0; frame < 70; ++frame) Step();
  EXPECT_EQ(errors, std::vector<std::string>{"カメラのパーミッションリクエストがタイムアウトしました"});
  EXPECT_TRUE(wrapper->RequestingPermission()) << "the prompt is still up";
  engine::Permission::AnswerPrompt(engine::Permission::Answer::Allow);
  for (int frame = 0; frame < 5; ++frame) Step();
  EXPECT_TRUE(outcomes.empty()) << "an answer after the time-out calls nothing";
}

}  // namespace
