// The dice picker and the removal mode, driven the way a finger drives them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalog/DiceRemove.h"
#include "catalog/DiceRemoveButton.h"
#include "catalog/DiceResourceManager.h"
#include "catalog/SelectItem.h"
#include "catalog/SelectItems.h"
#include "dice/DiceMain.h"
#include "dice/DiceTouch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/SpriteWidget.h"
#include "persistence/OrinSave.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

using TYPE = DiceResourceData::TYPE;

// Both script pieces end in a newline, so more lines can be appended straight after them, as the
// badge test does when it joins this one, the drag and two taps.
constexpr const char* kOpenD10 = "until roll-ended\ntap DiceButton_d10\nwait 0.4\n";
// The tens dice lie beyond the first screenful of the ten-sided strip.
constexpr const char* kShowTensDice = "drag d10normalbluenumber -500 0 0.3\nwait 1\n";

std::vector<std::string> ControlNames(const nlohmann::json& state) {
  std::vector<std::string> names;
  for (const auto& control : state["controls"]) names.push_back(control["name"]);
  return names;
}

// Compares whole names, so a remove button has to be asked for with its number: "RemoveDie" alone
// does not find "RemoveDie:1".
bool Shows(const nlohmann::json& state, const std::string& name) {
  std::vector<std::string> names = ControlNames(state);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps the order of the dump's controls. The tests compare the result with a whole vector, so
// they pin that order as well as the names.
std::vector<std::string> RemoveButtons(const nlohmann::json& state) {
  std::vector<std::string> found;
  for (const std::string& name : ControlNames(state)) {
    if (name.starts_with("RemoveDie")) found.push_back(name);
  }
  return found;
}

// The helpers reach into the live scene of the run that RunKeepingScene leaves behind, and
// dereference what they find without a check. Call them only after such a run, and fetch the icons
// again after the next one, as the badge test does.
class PickerTest : public ScriptRunFixture {
 protected:
  DiceMain& Main() { return *keptProgram->scene()->FindObjectOfType<DiceMain>(); }
  SelectItems& Picker() { return *keptProgram->scene()->FindObjectOfType<SelectItems>(); }
  // Takes the children of the strip's root in their order, which is what lets a test expect the
  // i-th icon at 100 * i. A child without a SelectItem is not skipped but gives a null entry, so
  // the strip test checks each pointer before it uses it.
  std::vector<SelectItem*> Icons() {
    std::vector<SelectItem*> icons;
    for (engine::Transform* child : Picker().root->transform().children()) {
      icons.push_back(child->gameObject().GetComponent<SelectItem>());
    }
    return icons;
  }
  // Looks at the icon's direct children only. Not every child has to carry a SpriteWidget, hence
  // the null check before the sprite's name is read.
  static bool HasBadge(const SelectItem& icon) {
    for (const engine::Transform* child : icon.transform().children()) {
      const auto* sprite = child->gameObject().GetComponent<engine::SpriteWidget>();
      if (sprite && sprite->spriteName == "badge_new") return true;
    }
    return false;
  }
};

// One kind of die, the main screen's button that opens its strip, and the number of icons
// expected. The same number is held against the catalog and against the strip.
struct KindStrip {
  TYPE type;
  const char* button;
  std::size_t icons;
};

class PickerStripTest : public PickerTest, public ::testing::WithParamInterface<KindStrip> {};

// Builds the kind's catalog afresh and holds the live icons against it one by one, so a missing,
// extra or reordered icon fails. The dump of the same run then tells which of them are on screen.
TEST_P(PickerStripTest, ShowsTheKindsCatalogAsIcons100UnitsApartInPlaceOfTheMainScreen) {
  const KindStrip& kind = GetParam();
  ASSERT_EQ(RunKeepingScene(std::string("until roll-ended\ntap ") + kind.button + "\nwait 0.5\n" + DumpLine()), 0)
      << err.str();
  std::vector<DiceResourceData> catalog = DiceResourceManager::CrateDiceDataArray(kind.type);
  std::vector<SelectItem*> icons = Icons();
  // Both sizes must match before the loop, because it uses one index for icons and catalog alike.
  ASSERT_EQ(icons.size(), kind.icons);
  ASSERT_EQ(catalog.size(), kind.icons);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    ASSERT_NE(icons[i], nullptr);
    EXPECT_EQ(icons[i]->data, catalog[i]);
    EXPECT_EQ(icons[i]->gameObject().name, catalog[i].GetIconName());
    // The first icon stands at 0, the last of 12 at 1100 and the last of 24 at 2300.
    EXPECT_FLOAT_EQ(icons[i]->transform().localPosition.x, 100.0f * static_cast<float>(i));
    ASSERT_NE(icons[i]->sprite->sprite(), nullptr) << "no picture for " << catalog[i].GetIconName();
    EXPECT_EQ(icons[i]->sprite->width, 88.0f);
  }
  nlohmann::json state = ReadDump();
  EXPECT_FALSE(Shows(state, "RollButton")) << "the main screen's controls are hidden";
  EXPECT_TRUE(Shows(state, "PickerBack"));
  EXPECT_TRUE(Shows(state, catalog.front().GetIconName()));
  // Even the shortest strip puts its last icon at 1100 units, so this holds for each kind in the
  // list below.
  EXPECT_FALSE(Shows(state, catalog.back().GetIconName())) << "the strip's end lies beyond the screen";
  // A fresh table starts with two dice, and they can be removed while the picker is open.
  EXPECT_EQ(RemoveButtons(state), (std::vector<std::string>{"RemoveDie:1", "RemoveDie:2"}));
}

// The button names double as test names: GoogleTest wants these unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PickerStripTest,
                         ::testing::Values(KindStrip{TYPE::d4, "DiceButton_d4", 12}, KindStrip{TYPE::d6, "DiceButton_d6", 24},
                                           KindStrip{TYPE::d8, "DiceButton_d8", 12}, KindStrip{TYPE::d10, "DiceButton_d10", 24},
                                           KindStrip{TYPE::d12, "DiceButton_d12", 12},
                                           KindStrip{TYPE::d20, "DiceButton_d20", 12}),
                         [](const auto& kind) { return std::string(kind.param.button); });

TEST_F(PickerTest, TheTensDiceCarryTheBadgeUntilTheFirstOneIsAdded) {
  ASSERT_EQ(RunKeepingScene(kOpenD10), 0) << err.str();
  // The comparison works both ways: a tens die without the badge fails, and so does a plain
  // ten-sided die that has one.
  for (const SelectItem* icon : Icons()) EXPECT_EQ(HasBadge(*icon), icon->data->IsPercentDice()) << icon->gameObject().name;

  // The first tens die: the main screen's badge goes once the main screen is back.
  ASSERT_EQ(RunKeepingScene(std::string("until visible:NewIconD100 1\n") + kOpenD10 + kShowTensDice +
                            "tap d10normalredx10\ntap PickerBack\n"),
            0)
      << err.str();
  // The script ended with the tap on the back button, so the main screen is up again when the
  // badge is looked at.
  EXPECT_FALSE(Main().newIconD100->activeSelf());
  // The fallback is false, so a flag that was never written fails the test just as a false one
  // does.
  EXPECT_TRUE(OrinSave::GetInstance()->ReadBool(OrinSave::KEY_BOOL::END_NEW_D100, false));

  // Next time, and after a restart: no badge on the strip, none on the button.
  ASSERT_EQ(RunKeepingScene(kOpenD10), 0) << err.str();
  // This run began from the stored data and tapped no die, so the missing badges can only come
  // from what the run before it saved.
  for (const SelectItem* icon : Icons()) EXPECT_FALSE(HasBadge(*icon)) << icon->gameObject().name;
  EXPECT_FALSE(Main().newIconD100->activeSelf());
}

TEST_F(PickerTest, EveryTapAddsADieWithItsRemoveButtonAndTheTableKeepsThemAfterARestart) {
  // The dump once the new dice lie still: a die still falling may pass over another's button.
  ASSERT_EQ(RunScript("until roll-ended\ntap DiceButton_d6\nwait 0.4\n"
                      "tap d6normalreddots\ntap d6normalreddots\ntap d6normalreddots\nwait 2\n" +
                      DumpLine("picked.json") + "tap PickerBack\nuntil roll-ended\n" + DumpLine("back.json")),
            0)
      << err.str();
  nlohmann::json picked = ReadDump("picked.json");
  // Two dice from the start and three taps make five. The new ones are appended, so they are found
  // at indexes 2 to 4.
  ASSERT_EQ(picked["dice"].size(), 5u);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(picked["dice"][i]["color"], "red");
  std::vector<std::string> buttons = RemoveButtons(picked);
  ASSERT_EQ(buttons, (std::vector<std::string>{"RemoveDie:1", "RemoveDie:2", "RemoveDie:3", "RemoveDie:4",
                                                "RemoveDie:5"}));
  // Each button hovers at the upper right of its own die, on its outline.
  for (const auto& control : picked["controls"]) {
    std::string name = control["name"];
    // The picker's icons and its back button are among the controls too, and have no die to be
    // measured against.
    if (!name.starts_with("RemoveDie:")) continue;
    // The prefix "RemoveDie:" is ten characters long, and the number after it counts from 1:
    // "RemoveDie:3" belongs to the die at index 2.
    const auto& die = picked["dice"][std::stoi(name.substr(10)) - 1];
    float dx = control["screen"][0].get<float>() - die["screen"][0].get<float>();
    float dy = control["screen"][1].get<float>() - die["screen"][1].get<float>();
    EXPECT_GT(dx, 5.0f) << name;
    // Screen y grows downward, so a negative difference means the button is above the die's
    // centre.
    EXPECT_LT(dy, -5.0f) << name;
    // The limit grows with the die as it appears on screen: for a radius of 50 pixels the button
    // may be up to 80 pixels from the centre.
    EXPECT_LT(std::hypot(dx, dy), die["screenRadius"].get<float>() * 1.2f + 20.0f) << name;
  }

  // The back button brings the main screen back, and it shows the new dice's total.
  nlohmann::json back = ReadDump("back.json");
  EXPECT_TRUE(Shows(back, "RollButton"));
  EXPECT_TRUE(RemoveButtons(back).empty());
  // The sum is taken from what each die counts for, then compared with the number in the state,
  // the label and the result panel, so the three cannot drift apart unnoticed.
  int sum = 0;
  for (const auto& die : back["dice"]) sum += die["counted"].get<int>();
  EXPECT_EQ(back["total"], sum);
  EXPECT_EQ(back["label"], std::to_string(sum));
  EXPECT_EQ(back["result"]["shown"], true);
  EXPECT_EQ(back["result"]["text"], std::to_string(sum));
  for (const auto& die : back["dice"]) {
    EXPECT_EQ(die["mark"]["shown"], true) << die.dump();
    EXPECT_EQ(die["mark"]["text"], std::to_string(die["counted"].get<int>())) << die.dump();
  }

  // A second start on the same data folder, without a set line: the five dice have to come from
  // storage, with the added ones still last.
  ASSERT_EQ(RunScript("until roll-ended\n" + DumpLine("restarted.json")), 0) << err.str();
  nlohmann::json restarted = ReadDump("restarted.json");
  ASSERT_EQ(restarted["dice"].size(), 5u);
  EXPECT_EQ(restarted["dice"][4]["color"], "red");
  EXPECT_EQ(restarted["dice"][4]["fontType"], "dots");
}

// One run walks through the whole removal mode and writes a dump after each step, so the checks
// below follow the order of the script. In the question, Dialog2Button2 keeps the dice and
// Dialog2Button1 clears them.
TEST_F(PickerTest, TheTrashDoesNothingOnAnEmptyTableAndClearLeavesTheRemovalModeOpen) {
  ASSERT_EQ(RunScript("until roll-ended\ntap TrashButton\n" + DumpLine("open.json") + "tap RemoveClear\n" +
                      DumpLine("asked.json") + "tap Dialog2Button2\n" + DumpLine("kept.json") +
                      "tap RemoveClear\ntap Dialog2Button1\n" + DumpLine("cleared.json") + "tap RemoveBack\n" + DumpLine("back.json") + "tap TrashButton\n" +
                      DumpLine("empty.json")),
            0)
      << err.str();
  nlohmann::json open = ReadDump("open.json");
  EXPECT_FALSE(Shows(open, "RollButton"));
  EXPECT_TRUE(Shows(open, "RemoveBack"));
  EXPECT_TRUE(Shows(open, "RemoveClear"));
  EXPECT_EQ(RemoveButtons(open), (std::vector<std::string>{"RemoveDie:1", "RemoveDie:2"}));

  nlohmann::json asked = ReadDump("asked.json");
  EXPECT_EQ(asked["dialog"]["kind"], "2button") << "clearing the table asks first";
  // The dice are still there while the question is open; only the answer takes them away.
  EXPECT_EQ(asked["dice"].size(), 2u);
  EXPECT_EQ(ReadDump("kept.json")["dice"].size(), 2u) << "no keeps the dice";
  EXPECT_EQ(RemoveButtons(ReadDump("kept.json")).size(), 2u);

  nlohmann::json cleared = ReadDump("cleared.json");
  EXPECT_TRUE(cleared["dice"].empty());
  EXPECT_TRUE(RemoveButtons(cleared).empty());
  EXPECT_TRUE(Shows(cleared, "RemoveBack")) << "the removal mode stays open";

  EXPECT_TRUE(Shows(ReadDump("back.json"), "RollButton"));
  nlohmann::json empty = ReadDump("empty.json");
  EXPECT_TRUE(Shows(empty, "RollButton")) << "nothing to remove: the main screen stays";
  EXPECT_FALSE(Shows(empty, "RemoveBack"));
}

// A button's number is its die's place in the list. With d4, d6 and d8 a tap on RemoveDie:2 takes
// the d6, and the d8 moves from place 3 to 2, so the names run from 1 without a gap.
TEST_F(PickerTest, ARemoveTapTakesItsDieOffAndTheRestAreNamedAfterTheirNewPlaces) {
  ASSERT_EQ(RunScript("set d4, d6, d8\nuntil roll-ended\ntap TrashButton\ntap RemoveDie:2\n" + DumpLine()), 0)
      << err.str();
  nlohmann::json state = ReadDump();
  ASSERT_EQ(state["dice"].size(), 2u);
  EXPECT_EQ(state["dice"][0]["type"], "d4");
  EXPECT_EQ(state["dice"][1]["type"], "d8");
  EXPECT_EQ(RemoveButtons(state), (std::vector<std::string>{"RemoveDie:1", "RemoveDie:2"}));
  // This start sets no dice, so the two it finds are those the removal left in storage.
  ASSERT_EQ(RunScript("until roll-ended\n" + DumpLine()), 0) << err.str();
  EXPECT_EQ(ReadDump()["dice"].size(), 2u) << "the removal was stored";
}

// Fills the drag log by hand and calls the button's handler directly, since a scripted finger does
// one thing at a time and this needs a drag and a tap together.
TEST_F(PickerTest, ARemoveTapWhileADieIsDraggedRemovesNothing) {
  ASSERT_EQ(RunKeepingScene("until roll-ended\ntap TrashButton\n"), 0) << err.str();
  std::vector<DiceRemoveButton*> buttons = keptProgram->scene()->FindObjectsOfType<DiceRemoveButton>();
  ASSERT_EQ(buttons.size(), 2u);
  DiceTouch& touch = *Main().touch;
  touch.AddDragLog({0.0f, 0.3f, 0.0f});
  // A second point one unit further along x makes the log count as a drag. The assertion after it
  // makes sure the refusal is tested under the right condition.
  touch.AddDragLog({1.0f, 0.3f, 0.0f});
  ASSERT_TRUE(touch.IsDraged());
  buttons[0]->OnTapRemoveDice(nullptr);
  EXPECT_EQ(Main().CurrentDice().DiceList().size(), 2u);
  EXPECT_FALSE(buttons[0]->gameObject().IsDestroying()) << "a refused tap leaves the button";
  // Setting the count back to zero starts the log anew. With the single point that follows there
  // is no distance covered, so the same button now accepts the tap.
  touch.dragLogNum = 0;
  touch.AddDragLog({0.0f, 0.3f, 0.0f});
  ASSERT_FALSE(touch.IsDraged());
  buttons[0]->OnTapRemoveDice(nullptr);
  EXPECT_EQ(Main().CurrentDice().DiceList().size(), 1u);
  // No frame runs between the tap and this check. The die has already left the list, while the
  // button is only marked for destruction.
  EXPECT_TRUE(buttons[0]->gameObject().IsDestroying());
}

// Rectangles that only touch (within float rounding of a hundredth of a pixel) are apart:
// buttons sized to their neighbour's distance meet edge to edge.
bool Overlap(const nlohmann::json& a, const nlohmann::json& b) {
  // For a box from 0 to 50 and another starting at 50, 50 + 0.01 < 50 is false, so they count as
  // apart. Without the margin, rounding could turn a shared edge into an overlap.
  constexpr float kTouch = 0.01f;
  auto x = [](const nlohmann::json& r, int i) { return r[i].get<float>(); };
  // Boxes overlap only when they do so on both axes; entries 0 and 1 are the corner, 2 and 3 the
  // width and height.
  return x(a, 0) + kTouch < x(b, 0) + x(b, 2) && x(b, 0) + kTouch < x(a, 0) + x(a, 2) &&
         x(a, 1) + kTouch < x(b, 1) + x(b, 3) && x(b, 1) + kTouch < x(a, 1) + x(a, 3);
}

// Over the open picker no remove button lies under a control of the picker (the strip takes
// every touch there, and the table's view makes room for it); in the removal mode no two
// remove buttons overlap and each lies whole on the screen, with up to a hundred dice, in
// portrait and in landscape.
TEST_F(PickerTest, RemoveButtonsStayClearOfThePickerApartFromEachOtherAndOnScreen) {
  struct Case {
    const char* screen;
    int width, height, dice;
  };
  // The hundred-dice cases are both portrait; landscape is tried with a crowded table and with a
  // sparse one.
  for (const Case& c : {Case{"540x960", 540, 960, 100}, Case{"1024x768", 1024, 768, 30}, Case{"1024x768", 1024, 768, 6},
                        Case{"720x1560", 720, 1560, 100}}) {
    std::string label = std::string(c.screen) + ", " + std::to_string(c.dice) + " dice";
    // The cases share one data folder, so it is emptied first and none starts from what the one
    // before it stored.
    std::filesystem::remove_all(DataFolder());
    ASSERT_EQ(RunScript("set " + std::to_string(c.dice) + "d6\nuntil roll-ended 60\ntap DiceButton_d6\nwait 0.5\n" +
                            DumpLine("picker.json") + "tap PickerBack\ntap TrashButton\nframes 2\n" + DumpLine("removal.json"),
                        {"--screen", c.screen}),
              0)
        << label << err.str();
    nlohmann::json picker = ReadDump("picker.json");
    // Checking the count first keeps the loops below from passing on an empty or short list.
    ASSERT_EQ(picker["removeButtons"].size(), static_cast<std::size_t>(c.dice)) << label;
    for (const auto& control : picker["controls"]) {
      std::string name = control["name"];
      // The remove buttons are listed among the controls as well and would be compared with
      // themselves. The title is left out of the comparison.
      if (name.starts_with("RemoveDie") || name == "Title") continue;
      for (const auto& button : picker["removeButtons"]) {
        EXPECT_FALSE(Overlap(button["rect"], control["rect"])) << label << ": " << button["name"] << " under " << name;
      }
    }
    nlohmann::json removal = ReadDump("removal.json");
    const auto& buttons = removal["removeButtons"];
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(c.dice)) << label;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const auto& rect = buttons[i]["rect"];
      // Half a pixel of tolerance on each of the four sides allows for rounding at the screen's
      // edge.
      EXPECT_GE(rect[0].get<float>(), -0.5f) << label << ": " << buttons[i]["name"];
      EXPECT_GE(rect[1].get<float>(), -0.5f) << label << ": " << buttons[i]["name"];
      EXPECT_LE(rect[0].get<float>() + rect[2].get<float>(), c.width + 0.5f) << label << ": " << buttons[i]["name"];
      EXPECT_LE(rect[1].get<float>() + rect[3].get<float>(), c.height + 0.5f) << label << ": " << buttons[i]["name"];
      // Starting at i + 1 compares each pair once and no button with itself: 100 buttons make 4950
      // pairs.
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        EXPECT_FALSE(Overlap(rect, buttons[j]["rect"])) << label << ": " << buttons[i]["name"] << " " << buttons[j]["name"];
      }
    }
  }
}

}  // namespace

namespace {

// With the table full a tap on the picker adds nothing and says why, in the user's language.
TEST_F(PickerTest, AFullTableSaysSoInBothLanguagesAndTakesNoMoreDice) {
  // The messages are compared in full, so a change to the wording in either language has to be
  // made here too.
  const std::pair<const char*, const char*> languages[] = {{"en", "The table holds at most 100 dice."},
                                                           {"ja", "テーブルに置けるダイスは100個までです。"}};
  for (const auto& [language, text] : languages) {
    SCOPED_TRACE(language);
    // The table is filled to its limit from the command line on both runs, so the tap on the d4 is
    // the 101st die. The dump comes five frames later, with the message still open.
    ASSERT_EQ(RunScript("until roll-ended 120\ntap DiceButton_d4\nwait 0.4\ntap d4normalrednumber\nframes 5\n" +
                            DumpLine() + "quit\n",
                        {"--set", "100d6", "--lang", language}),
              0)
        << err.str();
    nlohmann::json state = ReadDump();
    EXPECT_EQ(state["dice"].size(), 100u);
    EXPECT_EQ(state["dialog"]["text"], text);
  }
}

}  // namespace
