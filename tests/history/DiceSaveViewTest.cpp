// The bookmark screen and the main screen's indicator on the real table and screen: the
// cards, the buttons offered for the centred card, and what they do.
#include <string>
#include <vector>

#include "app/StateDump.h"
#include "catalog/DiceData.h"
#include "dice/ui/OrinUiDialog2Button.h"
#include "catalog/DiceResourceManager.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "framework/files/OrinToolKit.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "history/DiceFavorite.h"
#include "history/DiceSaveItem.h"
#include "history/DiceSaveView.h"
#include "history/DiceSaveViewBuilder.h"
#include "persistence/OrinSave.h"
#include "shell/OrinText.h"
#include "tests/history/TableFixture.h"

namespace {

using Data = DiceResourceData;
// This die is in neither start-up bookmark, so a table holding it alone starts out unbookmarked.
const Data kD12{Data::TYPE::d12, Data::MAT_TYPE::dia, Data::COLOR::green, Data::FONT_TYPE::number};
const Data kD6{Data::TYPE::d6, Data::MAT_TYPE::normal, Data::COLOR::red, Data::FONT_TYPE::number};

// Restarts the table with its screen for each test and reads the bookmark cards from the strip.
// Cards exist while the screen is open, so a test opens it before asking for them, and a card
// reference must not be used once the screen has closed.
class DiceSaveViewTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    Restart(true);
    view = ui.saveView;
    ASSERT_NE(view, nullptr);
  }
  std::vector<DiceSaveItem*> Cards() const {
    std::vector<DiceSaveItem*> cards;
    for (engine::Transform* child : view->itemRoot->transform().children()) {
      if (auto* card = child->gameObject().GetComponent<DiceSaveItem>()) cards.push_back(card);
    }
    return cards;
  }
  // Allows for an empty reference, which counts as not shown.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  static bool RemoveShown(const DiceSaveItem& card) { return card.removeIcon->gameObject().activeSelf(); }
  // Brings a card to the centre of the strip as a finished swipe would.
  void Centre(DiceSaveItem& card) {
    view->scrollView->CenterOn(card.transform());
    // The strip moves to the card over several frames, so a second is run to let it come to rest
    // before anything is checked.
    Run(1.0f);
  }
  // Makes a card that stands for no bookmark, so a test can fill it with a set of its choosing. It
  // goes under the same root and layer as the real cards and uses the screen's atlas.
  DiceSaveItem& StandaloneCard() {
    engine::GameObject* card = OrinToolKit::AddChildFromTemplate(
        &view->itemRoot->transform(), DiceSaveViewBuilder::CardTemplate(view->atlas, view->itemRoot->layer));
    return *card->GetComponent<DiceSaveItem>();
  }

  DiceSaveView* view = nullptr;
};

TEST_F(DiceSaveViewTest, ACardShowsFifteenDiceOrFourteenAndTheContinueSymbol) {
  Settle();
  main->OnTapBookMark();
  struct Case {
    std::size_t dice;
    std::size_t icons;
    bool more;
  };
  // A card has fifteen places. Fifteen dice fill them; with sixteen the last place goes to the
  // continue symbol, leaving 14 icons, and forty look the same. The label still counts every die,
  // so it reads 40D12 there.
  for (const Case& c : {Case{1, 1, false}, Case{15, 15, false}, Case{16, 14, true}, Case{40, 14, true}}) {
    DiceSaveItem& card = StandaloneCard();
    card.InitSub(DiceResourceDataSet(std::vector<Data>(c.dice, kD12)), view->atlas);
    std::size_t icons = 0;
    for (engine::SpriteWidget* icon : card.root->GetComponentsInChildren<engine::SpriteWidget>()) {
      EXPECT_EQ(icon->spriteName, kD12.GetIconName());
      ++icons;
    }
    EXPECT_EQ(icons, c.icons) << c.dice << " dice";
    EXPECT_EQ(card.continueSymbol->activeSelf(), c.more) << c.dice << " dice";
    EXPECT_EQ(card.label->text(), std::to_string(c.dice) + "D12");
  }
}

TEST_F(DiceSaveViewTest, TheTableSetComesFirstThenEveryOtherBookmarkSideBySide) {
  Settle();
  main->OnTapBookMark();
  std::vector<DiceSaveItem*> cards = Cards();
  // There are two bookmarks and the table's set. Listing that set both as the table's and as a
  // bookmark would make three cards.
  ASSERT_EQ(cards.size(), 2u) << "the table's 2D6 is also the second bookmark, shown once";
  EXPECT_EQ(cards[0]->label->text(), "2D6");
  EXPECT_EQ(cards[1]->label->text(), "D100");
  // Cards lie edge to edge: the first stands at 0 and the second one card width to its right.
  EXPECT_FLOAT_EQ(cards[1]->transform().localPosition.x, cards[0]->boxCollider->size.x);
  EXPECT_EQ(view->currentItem.get(), cards[0]);
  EXPECT_TRUE(Shown(view->openBookMark)) << "the table's set is bookmarked";
  EXPECT_FALSE(Shown(view->addBookMark));
  EXPECT_TRUE(RemoveShown(*cards[0]));
  EXPECT_FALSE(RemoveShown(*cards[1])) << "only the centred card offers removal";
}

TEST_F(DiceSaveViewTest, AnUnbookmarkedTableOffersAddAndAfterAddingOpenAndRemove) {
  // The dice are stored after the scene is built but before its first frame, in time for the table
  // to make them its starting set.
  StoreTable({kD12});
  Settle();
  main->OnTapBookMark();
  DiceSaveItem& first = *Cards()[0];
  EXPECT_FALSE(Shown(view->openBookMark));
  EXPECT_TRUE(Shown(view->addBookMark));
  EXPECT_FALSE(RemoveShown(first));
  view->addBookMark->SendMessage("OnClick");
  EXPECT_TRUE(Shown(view->openBookMark));
  EXPECT_FALSE(Shown(view->addBookMark));
  EXPECT_TRUE(RemoveShown(first));
  // A set just added goes to the front of the bookmarks, so entry 0 is now the table's own.
  EXPECT_EQ(main->BookMarkSets()[0].ID(), main->CurrentDice().Resource().ID());
}

// While a finger holds the strip moved on, or it still glides, the buttons already name
// what a tap does to the card nearest the centre: "open" for a bookmark, not "add" for the
// table's set that the strip last snapped to.
TEST_F(DiceSaveViewTest, BeforeTheStripSnapsTheButtonsFollowTheCardNearestTheCentre) {
  StoreTable({kD12});
  Settle();
  main->OnTapBookMark();
  ASSERT_TRUE(Shown(view->addBookMark));
  DiceSaveItem& tableCard = *Cards()[0];
  DiceSaveItem& bookmark = *Cards()[1];
  engine::ScrollView& strip = *view->scrollView;
  // A pressed strip does not snap, which holds it in the state between two cards that this test is
  // about.
  strip.Press(true);
  float cardWidth = tableCard.boxCollider->size.x;
  // Cards are one width apart. Moved 0.8 of a width, the table's card is 0.8 from the centre and
  // the bookmark 0.2, so the bookmark is the nearer one.
  strip.MoveRelative({-cardWidth * 0.8f, 0.0f, 0.0f});
  Step();
  ASSERT_EQ(strip.NearestToCenter(), &bookmark.transform());
  EXPECT_NE(strip.centeredObject(), &bookmark.gameObject()) << "not snapped yet";
  EXPECT_EQ(view->currentItem.get(), &bookmark);
  EXPECT_TRUE(Shown(view->openBookMark));
  EXPECT_FALSE(Shown(view->addBookMark));
  strip.Press(false);
  view->openBookMark->SendMessage("OnClick");
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 20.0f));
  EXPECT_EQ(main->CurrentDice().Resource().ID(), main->BookMarkSets()[0].ID()) << "the tap opened the bookmark";
  // The ID check alone would also pass had the tap added the table's set, since that would put it
  // at the front. The name shows that the D12 has really been replaced.
  EXPECT_NE(main->CurrentDice().Resource().Name(), "1D12");
}

TEST_F(DiceSaveViewTest, OpeningTheCentredBookmarkReplacesTheDiceAndLightsTheIndicator) {
  Settle();
  ASSERT_TRUE(ui.favorite->IsOn()) << "the start-up 2D6 is bookmarked";
  main->OnTapBookMark();
  DiceSaveItem& percentile = *Cards()[1];
  Centre(percentile);
  ASSERT_EQ(view->currentItem.get(), &percentile);
  EXPECT_TRUE(Shown(view->openBookMark));
  EXPECT_TRUE(RemoveShown(percentile));
  view->openBookMark->SendMessage("OnClick");
  EXPECT_FALSE(view->gameObject().activeSelf()) << "opening closes the screen";
  // Opening closes the screen at once, but the new dice take a number of frames to arrive, so the
  // table is read after it is idle again.
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 20.0f));
  EXPECT_EQ(main->CurrentDice().Resource().Name(), "D100");
  EXPECT_EQ(main->BookMarkSets()[0].Name(), "D100");
  EXPECT_TRUE(ui.favorite->IsOn());
  EXPECT_EQ(ui.favorite->sprite->color, ui.favorite->colorOn);

  main->AddDice(table.resourceManager->InstacitateDice(kD6), kD6);
  // Adding a die does not update the indicator by itself; closing and reopening the main screen
  // does.
  main->CloseMainUI(true);
  main->OpenMainUI();
  EXPECT_FALSE(ui.favorite->IsOn()) << "a die added: the table no longer holds a bookmarked set";
  EXPECT_EQ(ui.favorite->sprite->color, ui.favorite->colorOff);
}

// The indicator is no button, but a finger's tap over it refreshes what it shows.
TEST_F(DiceSaveViewTest, ATapOnTheIndicatorRefreshesIt) {
  OrinSave::GetInstance()->WriteBool(OrinSave::KEY_BOOL::END_TUTORIAL, true);  // no tutorial filter over it
  Restart(true);
  Settle();
  ASSERT_TRUE(ui.favorite->IsOn()) << "the start-up 2D6 is bookmarked";
  main->AddDice(table.resourceManager->InstacitateDice(kD6), kD6);
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 20.0f));
  ASSERT_TRUE(ui.favorite->IsOn()) << "nothing has refreshed it since the die came";
  std::optional<engine::Vector2> at = StateDump::ScreenPointOf(*scene, ui.favorite->gameObject());
  ASSERT_TRUE(at);
  // The indicator must have a point on the screen with nothing lying over it, or the tap below
  // would land on something else.
  ASSERT_EQ(StateDump::CoverAt(*scene, ui.favorite->gameObject(), *at), nullptr);
  // Press and release share one pointer and one point and fall in separate frames, which makes
  // them a tap and not a drag.
  for (auto phase : {engine::PointerEvent::Phase::Began, engine::PointerEvent::Phase::Ended}) {
    engine::Input::FeedPointer(engine::PointerEvent{phase, 0, *at});
    Step();
  }
  EXPECT_FALSE(ui.favorite->IsOn()) << "the tap refreshed it: the table's set is no longer bookmarked";
  EXPECT_EQ(ui.favorite->sprite->color, ui.favorite->colorOff);
  // The start-up 2D6 and the die added above make three, so the tap did not pass through to the
  // dice.
  EXPECT_EQ(main->CurrentDice().Resource().DataList().size(), 3u) << "the tap added or removed nothing";
}

TEST_F(DiceSaveViewTest, RemoveActsOnTheCentredCardAndClosesTheScreen) {
  Settle();
  main->OnTapBookMark();
  // The remove icon shows on the centred card, so the second card is brought there first.
  Centre(*Cards()[1]);
  OrinUiDialog2Button& question = *ui.dialogs.dialog2Button;
  Cards()[1]->removeIcon->gameObject().SendMessage("OnClick");
  ASSERT_TRUE(question.IsOpen()) << "removing asks first";
  EXPECT_EQ(question.CurrentText(), engine::Localization::Get("BOOK_MARK_REMOVE_QUESTION"));
  question.OnTapButton2();
  EXPECT_TRUE(view->gameObject().activeSelf());
  EXPECT_EQ(main->BookMarkSets().size(), 2u) << "no keeps the bookmark";
  Cards()[1]->removeIcon->gameObject().SendMessage("OnClick");
  question.OnTapButton1();
  EXPECT_FALSE(view->gameObject().activeSelf());
  ASSERT_EQ(main->BookMarkSets().size(), 1u);
  // The D100 was the centred card; the table's own 2D6 is the bookmark that stays.
  EXPECT_EQ(main->BookMarkSets()[0].Name(), "2D6");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DiceSaveViewTest, ABookmarkWhoseRecordIsMissingShowsNoneAndNeitherAction) {
  // The list names an ID under which no dice are stored. Both values are written before the
  // restart, so that the new run starts from them.
  OrinSave::GetInstance()->WriteString(OrinSave::KEY_STRING::BOOK_MARKS, "ID_DiceListD05010");
  OrinSave::GetInstance()->WriteBool(OrinSave::KEY_BOOL::END_DEFAUT_BOOKMARK, true);
  Restart(true);
  view = ui.saveView;
  Settle();
  main->OnTapBookMark();
  // Card 0 is the table's own set, so the broken bookmark comes second.
  DiceSaveItem& missing = *Cards()[1];
  EXPECT_EQ(missing.label->text(), OrinText::GetText(OrinText::TYPE::NONE));
  // Keeps the check above from passing merely because both texts are empty.
  EXPECT_FALSE(missing.label->text().empty());
  Centre(missing);
  ASSERT_EQ(view->currentItem.get(), &missing);
  // With no dice to put on the table and nothing to add, neither button applies.
  EXPECT_FALSE(Shown(view->openBookMark));
  EXPECT_FALSE(Shown(view->addBookMark));
  EXPECT_TRUE(RemoveShown(missing)) << "it can still be removed";
}

TEST_F(DiceSaveViewTest, ClosingRestoresTheMainScreenAndStopsFollowingTheStrip) {
  Settle();
  main->OnTapBookMark();
  EXPECT_FALSE(ui.mainUI->activeSelf());
  EXPECT_TRUE(view->IsFollowingStrip());
  Centre(*Cards()[1]);
  EXPECT_EQ(view->currentItem.get(), Cards()[1]) << "followed while open";
  view->gameObject().SendMessage("OnTapBack");
  EXPECT_FALSE(view->IsFollowingStrip());
  EXPECT_TRUE(ui.mainUI->activeSelf());
  EXPECT_FALSE(main->isCloseMainUI);
  // The cards are looked for one frame after closing, once their removal has been carried out.
  Step();
  EXPECT_TRUE(view->itemRoot->transform().children().empty()) << "the cards are gone";
}

}  // namespace
