// Rolls of the table as the program builds it forget the face each die showed before: held
// and released, pressed and released in one frame (shake and camera), flicked, and dice just
// added. Each case rolls a d6 and tests the repeats of the last face and the table of face
// and next face against independence; dice just added must fall fair from where they appear.
#include <gtest/gtest.h>

#include <string>

#include "ChiSquare.h"
#include "DiceSim.h"
#include "FaceDependence.h"

namespace {

using Trigger = DiceSim::Settings::Trigger;

constexpr double kSigmas = 3.5;

struct Case {
  const char* name;
  Trigger trigger;
  int rolls;
};

class RollIndependenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(RollIndependenceTest, ADieForgetsItsLastFace) {
  const Case& c = GetParam();
  DiceSim::Settings settings;
  settings.set = {{DiceResourceData::TYPE::d6, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::white,
                   DiceResourceData::FONT_TYPE::dots}};
  settings.rolls = c.rolls;
  settings.trigger = c.trigger;
  DiceSim::Report report = DiceSim::Run(settings);
  ASSERT_EQ(report.stuck, 0);
  ASSERT_EQ(report.unread, 0);
  FaceDependence dependence = FaceDependence::Of(report.pairs["d6"]);
  ASSERT_GE(dependence.transitions, c.rolls - 1);
  EXPECT_FALSE(dependence.Beyond(kSigmas))
      << "repeats " << dependence.repeatRate << " against chance " << dependence.chanceRate << " (z "
      << dependence.repeatZ << "), next face chi2 " << dependence.table.statistic << " p " << dependence.table.p;
  ChiSquare fairness = ChiSquare::AgainstUniform(report.faces["d6"]);
  EXPECT_GT(fairness.p, 0.001) << "faces chi2 " << fairness.statistic;
}

INSTANTIATE_TEST_SUITE_P(Triggers, RollIndependenceTest,
                         ::testing::Values(Case{"HeldButton", Trigger::Button, 600}, Case{"Sensor", Trigger::Sensor, 300},
                                           Case{"Flick", Trigger::Flick, 800}, Case{"NewDice", Trigger::Add, 400}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
