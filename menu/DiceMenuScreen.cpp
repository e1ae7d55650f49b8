/*
 * Builds the whole options menu in code and wires it to a DiceMenu component. BuildDiceMenu makes
 * the component, fills in its options and links it with the table controller, then uses Builder to
 * add the backdrop, the header and a column of rows. Builder's methods write the icon objects and
 * sliders back into the menu's fields, which is how the menu later reaches what it shows and
 * hides. Taps travel back as messages by name, slider movements through a direct callback. The
 * column is laid out once, when its last row exists, and the menu is left hidden.
 */
#include "menu/DiceMenuScreen.h"

#include <string>

#include "camera/DiceCameraTexture.h"
#include "dice/DiceMain.h"
#include "dice/DiceSoundManager.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SliderWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TableLayout.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/WidgetBuilder.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "menu/DiceMenu.h"

namespace {

using engine::GameObject;
using engine::WidgetBuilder;

constexpr float kRowWidth = 560.0f;
constexpr float kRowHeight = 80.0f;
constexpr float kRowGap = 5.0f;
constexpr float kTrackWidth = 300.0f;
constexpr int kSliderEndSize = 26;  // the words at the slider's ends, read at a glance
const engine::Color kBackdrop{0.04f, 0.10f, 0.07f, 0.94f};
const engine::Color kRowColor{1.0f, 1.0f, 1.0f, 0.08f};
const engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kOnColor{1.0f, 0.82f, 0.30f, 1.0f};
const engine::Color kOffColor{0.55f, 0.60f, 0.57f, 1.0f};

// Holds only references and lives on the stack of BuildDiceMenu. Anything that outlives the build,
// such as a slider's callback, must not capture it.
struct Builder {
  engine::Scene& scene;
  DiceMenu& menu;
  const std::shared_ptr<engine::SpriteAtlas>& atlas;

  GameObject& Child(GameObject& parent, std::string name, engine::Vector3 position = {}) const {
    GameObject& child = WidgetBuilder::AddChild(scene, std::move(name), parent);
    child.transform().localPosition = position;
    return child;
  }

  engine::SpriteWidget& Sprite(GameObject& object, const char* spriteName, engine::Color color, int depth) const {
    engine::SpriteWidget& sprite = WidgetBuilder::AddSprite(object, atlas, spriteName);
    sprite.color = color;
    sprite.depth = depth;
    // Gives the sprite its atlas size, so callers that want another size call SetDimensions on the
    // result.
    sprite.MakePixelPerfect();
    return sprite;
  }

  engine::LabelWidget& Text(GameObject& parent, const char* key, int size, engine::Vector3 position, engine::Pivot pivot) const {
    // Objects are named after their key, for example "Text_MENU_SOUND".
    GameObject& object = Child(parent, std::string("Text_") + key, position);
    engine::LabelWidget& label = WidgetBuilder::AddLabel(object, size, kText);
    label.key = key;
    // The pivot decides which way the text grows from its position: Left runs to the right of it,
    // Right ends at it.
    label.pivot = pivot;
    label.depth = 3;
    return label;
  }

  // A tappable row of the column: its plate sizes the row for the layout.
  GameObject& Row(GameObject& column, const char* name, float height = kRowHeight) const {
    // Only the plate is added here. Switch makes its row tappable through Tap, Slider adds a touch
    // box of its own, and the row of links leaves touches to its buttons.
    GameObject& row = Child(column, name);
    engine::SpriteWidget& plate = WidgetBuilder::AddSprite(row, atlas, "panel");
    plate.type = engine::SpriteType::Sliced;
    plate.SetDimensions(kRowWidth, height);
    plate.color = kRowColor;
    return row;
  }

  void Tap(GameObject& control, engine::Vector2 size, const char* message, DiceSoundManager::SE se = DiceSoundManager::SE::DECIDE) const {
    WidgetBuilder::AddTouchBox(control, size);
    auto* button = control.AddComponent<OrinVistaSimpleButton>();
    // Messages go to the object that carries DiceMenu, so `message` has to be the exact name of
    // one of its handlers.
    button->target = &menu.gameObject();
    button->functionName = message;
    button->se = se;
  }

  // One look of a switch: its symbol and the toggle, bright when on, dim when off.
  GameObject& SwitchLook(GameObject& row, const char* name, const char* icon, bool on) const {
    GameObject& look = Child(row, name, {0.0f, 0.0f, -0.1f});
    // With rows 560 wide, the icon's centre is at -280 + 44 = -236 and the toggle's at 280 - 56 =
    // 224.
    Sprite(Child(look, "Icon", {-kRowWidth * 0.5f + 44.0f, 0.0f, 0.0f}), icon, on ? kOnColor : kOffColor, 2)
        .SetDimensions(48.0f, 48.0f);
    Sprite(Child(look, "Toggle", {kRowWidth * 0.5f - 56.0f, 0.0f, 0.0f}), on ? "toggle_on" : "toggle_off",
           on ? kOnColor : kOffColor, 2);
    return look;
  }

  // Makes both looks in the same place and hides neither; the menu has to show exactly one of the
  // pair. `onLook` and `offLook` are the menu's own fields, filled in here.
  void Switch(GameObject& column, const char* name, const char* key, const char* iconOn, const char* iconOff,
              const char* message, engine::Ref<GameObject>& onLook, engine::Ref<GameObject>& offLook) const {
    GameObject& row = Row(column, name);
    onLook = &SwitchLook(row, "IconOn", iconOn, true);
    offLook = &SwitchLook(row, "IconOff", iconOff, false);
    // The caption belongs to the row and not to a look, so it stays whichever look is shown. It
    // starts at -280 + 84 = -196.
    Text(row, key, 26, {-kRowWidth * 0.5f + 84.0f, 0.0f, -0.2f}, engine::Pivot::Left);
    Tap(row, {kRowWidth, kRowHeight}, message);
  }

  // The handler is a DiceMenu method passed by pointer, so a slider, unlike a button, is checked
  // by the compiler and not matched by name.
  engine::SliderWidget& Slider(GameObject& column, const char* name, void (DiceMenu::*handler)(float)) const {
    GameObject& row = Row(column, name);
    GameObject& track = Child(row, "Track", {0.0f, 0.0f, -0.1f});
    engine::SpriteWidget& groove = Sprite(track, "slider_track", kOffColor, 2);
    groove.type = engine::SpriteType::Sliced;
    groove.SetDimensions(kTrackWidth, 16.0f);
    GameObject& fill = Child(row, "Fill", {-kTrackWidth * 0.5f, 0.0f, -0.15f});
    engine::SpriteWidget& bar = Sprite(fill, "slider_track", kOnColor, 3);
    bar.type = engine::SpriteType::Sliced;
    // Fixes the bar's left end at the start of the track, x = -150, so a change of width moves
    // only its right end: at half width, 150 units, it ends at 0.
    bar.pivot = engine::Pivot::Left;
    bar.SetDimensions(kTrackWidth, 16.0f);
    GameObject& thumb = Child(row, "Thumb", {0.0f, 0.0f, -0.2f});
    Sprite(thumb, "slider_thumb", kText, 4).SetDimensions(40.0f, 40.0f);
    // The words stop 20 units short of the track, at -170 and 170. The thumb is 40 wide, so at
    // either end of the track it just reaches them without covering them.
    Text(row, "MENU_SLIDER_LIGHT", kSliderEndSize, {-kTrackWidth * 0.5f - 20.0f, 0.0f, -0.2f}, engine::Pivot::Right);
    Text(row, "MENU_SLIDER_FIRM", kSliderEndSize, {kTrackWidth * 0.5f + 20.0f, 0.0f, -0.2f}, engine::Pivot::Left);
    auto* slider = row.AddComponent<engine::SliderWidget>();
    slider->background = &groove;
    slider->foreground = &bar;
    slider->thumb = &thumb;
    // The callback keeps a Ref and looks the menu up at each change, so it does nothing once the
    // menu is gone.
    engine::Ref<DiceMenu> target(&menu);
    slider->onChange.push_back([target, handler](float value) {
      if (DiceMenu* owner = target.get()) (owner->*handler)(value);
    });
    // The whole row takes the finger, so the thumb can be caught a little off the track.
    WidgetBuilder::AddTouchBox(row, {kTrackWidth + 40.0f, kRowHeight});
    return *slider;
  }

  void Link(GameObject& links, const char* name, const char* key, const char* icon, engine::Vector3 position,
            const char* message) const {
    // Two links share a row: each is 560 / 2 - 6 = 274 wide, and with centres at -140 and 140 they
    // leave 6 units between them.
    constexpr float kWidth = kRowWidth * 0.5f - 6.0f;
    GameObject& button = Child(links, name, position);
    engine::SpriteWidget& plate = WidgetBuilder::AddSprite(button, atlas, "button");
    plate.type = engine::SpriteType::Sliced;
    plate.SetDimensions(kWidth, kRowHeight - 6.0f);
    plate.color = kRowColor;
    Sprite(Child(button, "Icon", {-kWidth * 0.5f + 32.0f, 0.0f, -0.1f}), icon, kOnColor, 2).SetDimensions(36.0f, 36.0f);
    Text(button, key, 24, {-kWidth * 0.5f + 60.0f, 0.0f, -0.2f}, engine::Pivot::Left);
    Tap(button, {kWidth, kRowHeight - 6.0f}, message, DiceSoundManager::SE::PAGE_OPEN);
  }
};

}  // namespace

DiceMenu& BuildDiceMenu(engine::Scene& scene, GameObject& uiRoot, DiceMain& main, DiceCameraTexture* camera,
                        const std::shared_ptr<engine::SpriteAtlas>& atlas, const DiceMenuOptions& options) {
  // Stays in scope until the function returns. The menu's options, icon objects and sliders are
  // set only after AddComponent, so the batch has to last until all of them are in place.
  engine::Scene::AwakeBatch batch(scene);
  GameObject& object = WidgetBuilder::AddChild(scene, "DiceMenu", uiRoot);
  auto* menu = object.AddComponent<DiceMenu>();
  menu->main = &main;
  menu->cameraTexture = camera;
  menu->scroolX = options.scroolX;
  menu->scroolTime = options.scroolTime;
  menu->minLvMotion = options.minLvMotion;
  menu->maxLvMotion = options.maxLvMotion;
  menu->minLvAccel = options.minLvAccel;
  menu->maxLvAccel = options.maxLvAccel;
  // Completes the link in both directions: the menu knows the controller, and the controller finds
  // the menu here.
  main.menu = menu;
  Builder build{scene, *menu, atlas};

  // What gets hidden is this child and not the object carrying DiceMenu, so the component stays
  // active and can open the menu again.
  GameObject& root = build.Child(object, "MenuRoot");
  OrinVistaOffsetZ::Place(root, "UI_FRONT");
  menu->rootMenu = &root;
  // Sliding has an object of its own below the one that is shown and hidden, so the two don't
  // interfere. All visible parts go under it.
  GameObject& slide = build.Child(root, "MenuSlide");
  menu->scroolRoot = &slide;
  // Lies at z 1, behind the header and rows, so their touch boxes come before the large one added
  // to it below.
  GameObject& backdrop = build.Child(slide, "MenuBackdrop", {0.0f, 0.0f, 1.0f});
  engine::SpriteWidget& dim = WidgetBuilder::AddSprite(backdrop, atlas, "white");
  dim.SetDimensions(4000.0f, 4000.0f);
  dim.color = kBackdrop;
  WidgetBuilder::AddTouchBox(backdrop, {4000.0f, 4000.0f});  // the table behind takes no touch

  GameObject& header = build.Child(slide, "MenuHeader");
  WidgetBuilder::Anchor(header, engine::Pivot::Top, {0.0f, -84.0f});
  build.Text(header, "MENU_TITLE", 40, {0.0f, 0.0f, -0.2f}, engine::Pivot::Center);
  GameObject& back = build.Child(header, "MenuBack", {-kRowWidth * 0.5f + 30.0f, 0.0f, -0.2f});
  build.Sprite(back, "icon_back", kText, 3).SetDimensions(48.0f, 48.0f);
  // The touch box is larger than the 48-unit icon, reaching 20 units past it on each side.
  build.Tap(back, {88.0f, 88.0f}, "OnTapBack", DiceSoundManager::SE::CANCEL);

  GameObject& column = build.Child(slide, "MenuRows");
  // The table lays its rows out from the column's origin to the right, so the origin is moved left
  // by half a row: rows 560 wide then span -280 to 280.
  WidgetBuilder::Anchor(column, engine::Pivot::Top, {-kRowWidth * 0.5f, -140.0f});
  auto* layout = column.AddComponent<engine::TableLayout>();
  layout->columns = 1;
  layout->padding = {0.0f, kRowGap};
  // The order of these calls is the order of the rows, which puts each slider directly below the
  // switch it belongs to.
  build.Switch(column, "ToggleSound", "MENU_SOUND", "icon_sound_on", "icon_sound_off", "OnTapToggleSound",
               menu->rootSoundIconOn, menu->rootSoundIconOff);
  // Here, and for the shake, frame-rate and ten-sided die switches, both looks use the same icon,
  // so only the colour and the toggle picture tell on from off.
  build.Switch(column, "ToggleMotion", "MENU_MOTION", "icon_camera", "icon_camera", "OnTapToggleMotion",
               menu->rootMotionIconOn, menu->rootMotionIconOff);
  menu->uiSliderMotionSensor = &build.Slider(column, "SliderMotion", &DiceMenu::OnSliderChangeMotion);
  build.Switch(column, "ToggleAccel", "MENU_ACCEL", "icon_shake", "icon_shake", "OnTapToggleAccel",
               menu->rootAccelIconOn, menu->rootAccelIconOff);
  menu->uiSliderAccelSensor = &build.Slider(column, "SliderAccel", &DiceMenu::OnSliderChangeAccel);
  build.Switch(column, "ToggleFps", "MENU_FPS", "icon_fps", "icon_fps", "OnTapToggleFps", menu->rootFpsIconOn,
               menu->rootFpsIconOff);
  build.Switch(column, "ToggleD10", "MENU_D10", "icon_d10", "icon_d10", "OnTapToggleD10_0To10",
               menu->rootD10_0To10IconOn, menu->rootD10_0To10IconOff);

  // The four links form a single row for the table, 2 * 80 + 5 = 165 units high, and are placed by
  // hand inside it.
  GameObject& links = build.Row(column, "MenuLinks", 2.0f * kRowHeight + kRowGap);
  // The plate isn't meant to be seen but stays in place, because it gives the row its size for the
  // layout.
  links.GetComponent<engine::SpriteWidget>()->alpha = 0.0f;
  float quarter = kRowWidth * 0.25f;
  // The links' centres lie 42.5 units above and below the row's middle, and 140 to its left and
  // right.
  float half = kRowHeight * 0.5f + kRowGap * 0.5f;
  build.Link(links, "LinkReview", "MENU_REVIEW", "icon_star", {-quarter, half, -0.1f}, "OnTapReview");
  build.Link(links, "LinkCredit", "MENU_CREDIT", "icon_info", {quarter, half, -0.1f}, "OnTapCredit");
  build.Link(links, "LinkTwitter", "MENU_TWITTER", "icon_share", {-quarter, -half, -0.1f}, "OnTapTwitter");
  build.Link(links, "LinkLine", "MENU_LINE", "icon_share", {quarter, -half, -0.1f}, "OnTapLine");
  // Needs all rows to exist, and runs before the root is hidden, while the rows it measures are
  // still active.
  layout->Reposition();
  root.SetActive(false);
  return *menu;
}
