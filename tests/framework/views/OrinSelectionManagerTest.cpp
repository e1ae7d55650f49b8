/*
 * Takes one selection list through a whole round, from collecting options to showing them, taking
 * a choice and clearing, while a console sink gathers the lines logged on the way.
 */
#include "framework/views/OrinSelectionManager.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

TEST(OrinSelectionManagerTest, CollectsOpensAndTakesAChoice) {
  std::vector<std::string> log;
  engine::Application::SetDebugBuild(true);
  engine::Console::SetSink([&log](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
  engine::Scene scene;

  OrinSelectionManager& choice = *scene.CreateGameObject("Choice").AddComponent<OrinSelectionManager>();
  choice.AddSelection("a", "Go A");
  choice.AddSelection("b", "Go B");
  EXPECT_FALSE(choice.IsStart()) << "nothing shows before the closer";
  choice.StartSelection();
  EXPECT_TRUE(choice.IsStart());
  EXPECT_EQ(choice.GetJumpLabel(), "");
  // Select counts from zero, so 1 picks the second option and its label "b"; both options stay
  // listed until Clear.
  choice.Select(1);
  EXPECT_FALSE(choice.IsStart());
  EXPECT_EQ(choice.GetJumpLabel(), "b");
  EXPECT_EQ(choice.GetSelections().size(), 2u);
  choice.Clear();
  EXPECT_TRUE(choice.GetSelections().empty());
  EXPECT_EQ(choice.GetJumpLabel(), "");
  EXPECT_EQ(log, (std::vector<std::string>{"AddSelection Go A", "AddSelection Go B"}));
  // The sink holds a reference to log, so it is taken out before log goes out of scope.
  engine::Console::SetSink({});
}

}  // namespace
