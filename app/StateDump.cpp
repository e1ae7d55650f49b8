/*
 * Collects the state of a running scene into one JSON object and answers where objects, controls
 * and widgets appear on screen. Build calls one small builder per topic, and Write saves the
 * result as indented text. Nearly all places come from TopmostView, which tries the cameras from
 * the last to the first and keeps the first answer its callback gives. Inside the code, points and
 * rectangles stay in the engine's pixels, with y growing upwards; they are flipped to a top-left
 * origin only as they enter the JSON, so a value must not be flipped before it is passed to
 * CoverAt.
 */
#include "app/StateDump.h"

#include "app/ShellDump.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <system_error>

#include "app/SaveFailureNotice.h"
#include "camera/DiceCameraTexture.h"
#include "app/ScenarioStateDump.h"
#include "catalog/DiceRemoveButton.h"
#include "catalog/DiceData.h"
#include "catalog/DiceResourceData.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceFpsView.h"
#include "dice/DiceResultMark.h"
#include "dice/DiceResultMarkItem.h"
#include "dice/DiceArenaGuard.h"
#include "dice/Die.h"
#include "dice/ResultView.h"
#include "dice/ui/DiceBandWidget.h"
#include "dice/ui/DiceTotalLabel.h"
#include "dice/ui/OrinUiDialog3Button.h"
#include "dice/ui/OrinUiFilter.h"
#include "dice/ui/OrinUiSystem.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetPanel.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetCamera.h"
#include "history/DiceFavorite.h"
#include "menu/DiceMenu.h"
#include "engine/ui/Widget.h"

namespace {

// Dumps are the user's own output: readable as any file they create.
constexpr mode_t kOutputMode = 0666;

constexpr std::array<std::pair<DiceMain::TUTORIAL_PHASE, const char*>, 5> kTutorialNames = {{
    {DiceMain::TUTORIAL_PHASE::NONE, "none"},
    {DiceMain::TUTORIAL_PHASE::INTRO, "intro"},
    {DiceMain::TUTORIAL_PHASE::ROLL_BUTTON, "rollButton"},
    {DiceMain::TUTORIAL_PHASE::CAMERA, "camera"},
    {DiceMain::TUTORIAL_PHASE::CLOSING, "closing"},
}};

// Read in both directions, by StateName and StateFromName, so a state name found in a dump can be
// given back to a script condition unchanged.
constexpr std::array<std::pair<DiceMain::STATE, const char*>, 3> kStateNames = {{
    {DiceMain::STATE::DEFAULT, "DEFAULT"},
    {DiceMain::STATE::ROLLING, "ROLLING"},
    {DiceMain::STATE::WAIT_ROLL_END, "WAIT_ROLL_END"},
}};

// A phase without a row in the table reads as "none", just like the NONE phase, so a new phase
// needs its own row to be told apart.
const char* TutorialName(DiceMain::TUTORIAL_PHASE phase) {
  for (const auto& [value, name] : kTutorialNames) {
    if (value == phase) return name;
  }
  return "none";
}

nlohmann::json ToJson(engine::Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// x, y, z, w: the die's world orientation, so its top face can be worked out from outside.
nlohmann::json ToJson(engine::Quaternion q) { return nlohmann::json::array({q.x, q.y, q.z, q.w}); }

nlohmann::json ToJson(const DiceResourceData& entry) {
  return {{"type", ToString(entry.type)},
          {"matType", ToString(entry.matType)},
          {"color", ToString(entry.color)},
          {"fontType", ToString(entry.fontType)}};
}

// The range test has to come before the shift, because shifting by a negative count or by the full
// width of the mask is undefined. With a mask of 0x20, layer 5 gives 0x20 >> 5 = 1 and is drawn,
// while layer 4 gives 2, whose lowest bit is 0, and is not.
bool DrawsLayer(const engine::Camera& camera, int layer) {
  return layer >= 0 && layer < 32 && (camera.cullingMask >> static_cast<unsigned>(layer)) & 1u;
}

// All four edges count as inside. The depth in point.z is ignored, so callers that project a point
// must check separately that it lies in front of the camera.
bool Contains(const engine::Rect& rect, engine::Vector3 point) {
  return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

// Where `shown` places the object through the topmost camera that draws its layer and
// shows it at all.
template <class Place>
std::optional<Place> TopmostView(engine::Scene& scene, const engine::GameObject& object,
                                 const std::function<std::optional<Place>(const engine::Camera&)>& shown) {
  std::vector<engine::Camera*> cameras = engine::Camera::allCameras(scene);
  // The list is walked from its end, so the last camera counts as the topmost.
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    if (!DrawsLayer(**camera, object.layer)) continue;
    // A camera that draws the layer but cannot show the object does not end the search; the next
    // one below gets its turn.
    if (std::optional<Place> place = shown(**camera)) return place;
  }
  return std::nullopt;
}

// Flipping swaps the roles of the two horizontal edges, so the top is taken from yMax and not from
// y. On a screen 1000 high, a rectangle with y 200 and height 100 has yMax 300 and is written with
// top 700.
nlohmann::json RectJson(const engine::Rect& rect) {
  float top = static_cast<float>(engine::Screen::height()) - rect.yMax();
  return nlohmann::json::array({rect.x, top, rect.width, rect.height});
}

std::string LabelText(const DiceMain& main) {
  // The cast gives null both for a missing label and for one of another kind, so either case reads
  // as empty text.
  const auto* total = dynamic_cast<const DiceTotalLabel*>(main.logLabel);
  if (!total || !total->label) return "";
  return total->label->text();
}

// Expects an engine point, not yet flipped; a point that is not on screen becomes null.
nlohmann::json ScreenJson(std::optional<engine::Vector2> screen) {
  if (!screen) return nullptr;
  engine::Vector2 topLeft = StateDump::FlipVertical(*screen);
  return nlohmann::json::array({topLeft.x, topLeft.y});
}

std::string LabelTextOf(const engine::Ref<engine::LabelWidget>& label) { return label ? label->text() : ""; }

// The badge as the UI camera draws it: its sprite's corners on screen.
nlohmann::json MarkRectJson(const DiceResultMarkItem& mark) {
  const auto* badge = mark.root ? mark.root->GetComponent<engine::SpriteWidget>() : nullptr;
  // The corners go through the mark's own camera and not through TopmostView, and the result is
  // not clipped, so a badge partly off screen keeps its full size.
  if (!badge || !mark.camera2D) return nullptr;
  return RectJson(mark.camera2D->WorldToScreenBounds(badge->worldCorners()));
}

// The die's result mark: shown on screen, its number, its centre and its rectangle.
nlohmann::json MarkJson(const DiceMain& main, const DiceData& data) {
  const DiceResultMarkItem* mark = main.resultMark ? main.resultMark->FindMark(data) : nullptr;
  // Has the same four keys as the full answer below, so a reader need not test which of them are
  // present.
  if (!mark) return {{"shown", false}, {"text", ""}, {"screen", nullptr}, {"rect", nullptr}};
  bool shown = mark->IsShown();
  return {{"shown", shown},
          {"text", LabelTextOf(mark->label)},
          {"screen", shown ? ScreenJson(mark->screenPoint()) : nlohmann::json(nullptr)},
          {"rect", shown ? MarkRectJson(*mark) : nlohmann::json(nullptr)}};
}

nlohmann::json ResultJson(const DiceMain& main) {
  const ResultView* view = main.resultView.get();
  // Both the view's own object and its root must be active, since either can be switched off by
  // itself. The text below is reported whatever the outcome.
  bool shown = view && view->gameObject().activeInHierarchy() && view->root && view->root->activeInHierarchy();
  return {{"shown", shown}, {"text", view ? LabelTextOf(view->label) : ""}};
}

nlohmann::json SoundsJson() {
  nlohmann::json sounds = nlohmann::json::array();
  for (const engine::AudioOutput::PlayedSound& played : engine::AudioOutput::Plays())
    sounds.push_back({{"name", played.clip}, {"frame", played.frame}, {"outputFrame", played.outputFrame}});
  return sounds;
}

std::string FpsText(engine::Scene& scene) {
  const DiceFpsView* view = scene.FindObjectOfType<DiceFpsView>();
  return view ? LabelTextOf(view->label) : "";
}

// Starts from the four keys of the die's kind and adds to them. Without a body the die still gets
// an entry, with value 0, rest false and null places; a null position is what tells this case from
// a body whose value is 0.
nlohmann::json DieJson(engine::Scene& scene, const DiceData& data) {
  nlohmann::json die = ToJson(data.ResourceData());
  const Die* body = data.GetDie();
  die["value"] = body ? body->value : 0;
  // Asked of the data and not of the body, so it is filled in even when there is no body.
  die["counted"] = data.GetValue();
  die["rest"] = body && body->IsRoolEnd();
  die["position"] = body ? ToJson(body->transform().position()) : nlohmann::json(nullptr);
  die["rotation"] = body ? ToJson(body->transform().rotation()) : nlohmann::json(nullptr);
  die["screen"] = ScreenJson(body ? StateDump::ScreenPointOf(scene, body->gameObject()) : std::nullopt);
  std::optional<float> radius = body ? StateDump::ScreenRadiusOf(scene, body->gameObject()) : std::nullopt;
  die["screenRadius"] = radius ? nlohmann::json(*radius) : nlohmann::json(nullptr);
  return die;
}

nlohmann::json BookmarksJson(const DiceMain& main) {
  nlohmann::json bookmarks = nlohmann::json::array();
  for (const DiceResourceDataSet& set : main.BookMarkSets()) {
    nlohmann::json dice = nlohmann::json::array();
    for (const DiceResourceData& entry : set.DataList()) dice.push_back(ToJson(entry));
    bookmarks.push_back({{"id", set.ID()}, {"name", set.Name()}, {"dice", dice}});
  }
  return bookmarks;
}

// Newest entry first, as the history screen lists them.
nlohmann::json HistoryJson(const DiceMain& main) {
  nlohmann::json history = nlohmann::json::array();
  const std::vector<DiceLogData>& log = main.GetLogList();
  for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
    nlohmann::json values = nlohmann::json::array();
    for (const DiceLogData::DiceLogValueData& die : entry->ValueList()) values.push_back(die.value);
    history.push_back({{"total", entry->Total()}, {"name", entry->Name()}, {"values", values}});
  }
  return history;
}

// Every control a finger can reach now, by the object name a script aims at, with its
// centre and its rectangle in the pixels of a screenshot. A control under the filter or a
// dialog is left out: a touch at its centre would land on what covers it.
nlohmann::json ControlsJson(engine::Scene& scene) {
  nlohmann::json controls = nlohmann::json::array();
  for (const engine::TouchBox* box : engine::TouchBox::ActiveBoxes(scene)) {
    const std::string& name = box->gameObject().name;
    // A script aims by name, so a control without one could not be addressed.
    if (name.empty()) continue;
    std::optional<engine::Rect> rect = StateDump::ControlRectOf(scene, *box);
    // The centre goes to CoverAt as the engine measures it; the flip for the output comes only
    // afterwards.
    if (!rect || StateDump::CoverAt(scene, box->gameObject(), rect->center())) continue;
    engine::Vector2 centre = StateDump::FlipVertical(rect->center());
    controls.push_back(
        {{"name", name}, {"screen", nlohmann::json::array({centre.x, centre.y})}, {"rect", RectJson(*rect)}});
  }
  // The bands' widgets that are no controls (the total label, the result panel), while shown.
  for (const DiceBandWidget* marked : scene.FindObjectsOfType<DiceBandWidget>()) {
    // These get no cover test, because no touch is aimed at them: a label under an open dialog is
    // still listed as long as part of it lies within a camera's view.
    const engine::Widget* widget = marked->shownWidget();
    std::optional<engine::Rect> rect = widget ? StateDump::WidgetRectOf(scene, *widget) : std::nullopt;
    if (!rect) continue;
    engine::Vector2 centre = StateDump::FlipVertical(rect->center());
    controls.push_back({{"name", marked->gameObject().name},
                        {"screen", nlohmann::json::array({centre.x, centre.y})},
                        {"rect", RectJson(*rect)}});
  }
  return controls;
}

// The dialog in front, by kind, with the page it shows and its buttons' captions; null
// when none is open. The quit question stands in front of the common dialogs.
nlohmann::json DialogJson() {
  const OrinUiCommon* common = OrinUiCommon::GetInstance();
  if (!common) return nullptr;
  // Only the system variant has the quit question. For any other kind the cast gives null, and the
  // first row below is skipped as a missing dialog.
  const auto* system = dynamic_cast<const OrinUiSystem*>(common);
  // The order of the rows is the order of precedence, since the first open dialog is the one
  // reported: with the quit question over an open two-button dialog the kind is "gameExit". A new
  // dialog belongs at the place where it is stacked.
  const std::pair<const OrinUiDialog1Button*, const char*> dialogs[] = {
      {system ? system->dialogGameExit.get() : nullptr, "gameExit"},
      {common->dialog3Button.get(), "3button"},
      {common->dialog2Button.get(), "2button"},
      {common->dialog1Button.get(), "1button"},
  };
  for (const auto& [dialog, kind] : dialogs) {
    if (!dialog || !dialog->IsOpen()) continue;
    return {{"kind", kind}, {"text", dialog->CurrentText()}, {"buttons", dialog->ButtonTexts()}};
  }
  return nullptr;
}

// With no common UI or no filter, both flags are false rather than null.
nlohmann::json FilterJson() {
  const OrinUiCommon* common = OrinUiCommon::GetInstance();
  const OrinUiFilter* filter = common ? common->filter.get() : nullptr;
  return {{"open", filter && filter->IsOpen()}, {"dimmed", filter && filter->IsDimmed()}};
}

// The menu's switches and sliders, and what the camera sensor found.
nlohmann::json OptionsJson(const DiceMain& main) {
  // The menu's keys are missing altogether when there is no menu, whereas the three camera keys
  // are always written, as false when there is no camera object. The menu block assigns the whole
  // object, so it has to come before the camera keys or it would wipe them.
  nlohmann::json options = nlohmann::json::object();
  if (const DiceMenu* menu = main.menu.get()) {
    options = {{"sound", menu->isSoundEnable},          {"motion", menu->isMotionEnable},
               {"accel", menu->isAccelEnable},          {"fps", menu->isFpsEnable},
               {"d10", DiceMenu::IsD10_0To10()},        {"motionSlider", menu->motionSensorSlider},
               {"accelSlider", menu->accelSensorSlider}};
  }
  const DiceCameraTexture* camera = main.motionSencor.get();
  options["cameraInit"] = camera && camera->IsInit();
  options["cameraSupported"] = camera && camera->Supported();
  options["cameraPermitted"] = camera && camera->Permitted();
  return options;
}

// Every shown remove button with its rectangle, covered or not: whether one lies under a
// picker control or another button is read from these.
nlohmann::json RemoveButtonsJson(engine::Scene& scene) {
  nlohmann::json buttons = nlohmann::json::array();
  for (const DiceRemoveButton* button : scene.FindObjectsOfType<DiceRemoveButton>()) {
    const auto* box = button->gameObject().GetComponent<engine::TouchBox>();
    // A button that is being destroyed is left out even if it still counts as active, so the list
    // holds only those that stay.
    if (!box || !button->gameObject().activeInHierarchy() || button->gameObject().IsDestroying()) continue;
    std::optional<engine::Rect> rect = StateDump::ControlRectOf(scene, *box);
    if (!rect) continue;
    buttons.push_back({{"name", button->gameObject().name}, {"rect", RectJson(*rect)}});
  }
  return buttons;
}

// Every text drawn now, by its object's name, with its rectangle and the pixel height of its
// lines (the font size as the screen shows it): the layout check reads the smallest.
nlohmann::json TextsJson(engine::Scene& scene) {
  nlohmann::json texts = nlohmann::json::array();
  for (engine::Widget* widget : engine::Widget::ActiveWidgets(scene)) {
    auto* label = dynamic_cast<engine::LabelWidget*>(widget);
    // Widgets that are not labels, empty labels and fully transparent ones draw no text and would
    // distort a search for the smallest.
    if (!label || label->text().empty() || label->finalAlpha() <= 0.0f) continue;
    std::optional<engine::Rect> rect = StateDump::WidgetRectOf(scene, *label);
    if (!rect) continue;
    const engine::Transform& at = label->transform();
    // A step of one font size upwards in the label's own space, carried into the world with its
    // scale and rotation but without its position. Projecting both ends gives the height in
    // pixels: a font size of 40 under a scale of 0.5 is 20 world units, which a camera showing 2
    // pixels per unit draws 40 pixels high.
    engine::Vector3 line = at.TransformVector({0.0f, static_cast<float>(label->fontSize), 0.0f});
    std::optional<float> pixels = TopmostView<float>(scene, label->gameObject(), [&](const engine::Camera& camera) {
      float low = camera.WorldToScreenPoint(at.position()).y;
      float high = camera.WorldToScreenPoint(at.position() + line).y;
      // Only the vertical distance is taken, with abs so that a label turned upside down does not
      // give a negative height.
      return std::optional<float>(std::abs(high - low));
    });
    texts.push_back({{"name", label->gameObject().name}, {"text", label->text()}, {"rect", RectJson(*rect)},
                     {"pixels", pixels.value_or(0.0f)}});
  }
  return texts;
}

nlohmann::json OpenedJson() {
  nlohmann::json opened = nlohmann::json::array();
  for (const engine::UrlOpener::Request& request : engine::UrlOpener::requests()) {
    opened.push_back({{"url", request.url}, {"allowed", request.allowed}});
  }
  return opened;
}

}  // namespace

// Works in two stages: first what can be read in any scene, then what needs a DiceMain. The dump
// is built afresh on each call and nothing is cached between calls.
nlohmann::json StateDump::Build(engine::Scene& scene) {
  nlohmann::json dump;
  dump["frame"] = scene.time().frameCount();
  dump["time"] = scene.time().time();
  dump["controls"] = ControlsJson(scene);
  dump["sounds"] = SoundsJson();
  dump["fps"] = FpsText(scene);
  dump["dialog"] = DialogJson();
  dump["filter"] = FilterJson();
  dump["opened"] = OpenedJson();
  const SaveFailureNotice* notice = scene.FindObjectOfType<SaveFailureNotice>();
  dump["saveNotice"] = notice ? notice->shownText() : "";
  dump["removeButtons"] = RemoveButtonsJson(scene);
  dump["texts"] = TextsJson(scene);
  dump["banner"] = ShellDump::Banner(scene);
  dump["safeArea"] = ShellDump::SafeArea();
  dump["debug"] = ShellDump::DebugOverlay(scene);
  const DiceMain* main = scene.FindObjectOfType<DiceMain>();
  // A scene without a table gets empty values for these keys, so that readers find a list or an
  // object where they expect one. A key added to the table's part below needs a default here if
  // readers rely on it.
  if (!main) {
    dump["result"] = {{"shown", false}, {"text", ""}};
    dump["state"] = nullptr;
    dump["tutorial"] = TutorialName(DiceMain::TUTORIAL_PHASE::NONE);
    dump["total"] = 0;
    dump["label"] = "";
    dump["dice"] = nlohmann::json::array();
    dump["history"] = nlohmann::json::array();
    dump["bookmarks"] = nlohmann::json::array();
    dump["options"] = nlohmann::json::object();
    dump["favorite"] = nullptr;
    // Comes after the defaults so that they cannot overwrite anything it sets.
    ScenarioStateDump::Add(scene, dump);
    return dump;
  }
  dump["state"] = StateName(main->state);
  const DiceArenaGuard* guard = scene.FindObjectOfType<DiceArenaGuard>();
  dump["putBack"] = guard ? guard->putBackCount() : 0;
  dump["tutorial"] = TutorialName(main->tutorialPhase());
  dump["total"] = main->CurrentDice().GetTotal();
  // The label is the text on display while the total is computed from the current dice, so
  // comparing the two shows whether the display has caught up.
  dump["label"] = LabelText(*main);
  nlohmann::json dice = nlohmann::json::array();
  dump["result"] = ResultJson(*main);
  for (const auto& data : main->CurrentDice().DiceList()) {
    nlohmann::json die = DieJson(scene, *data);
    // Added here because finding a mark needs the DiceMain, which DieJson is not given.
    die["mark"] = MarkJson(*main, *data);
    dice.push_back(std::move(die));
  }
  dump["dice"] = dice;
  dump["history"] = HistoryJson(*main);
  dump["bookmarks"] = BookmarksJson(*main);
  dump["options"] = OptionsJson(*main);
  // What the indicator shows, as of its last refresh.
  const DiceFavorite* favorite = scene.FindObjectOfType<DiceFavorite>();
  dump["favorite"] = favorite ? nlohmann::json(favorite->IsOn() ? "on" : "off") : nlohmann::json(nullptr);
  return dump;
}

bool StateDump::Write(engine::Scene& scene, const std::filesystem::path& path, std::string& error) {
  std::error_code ignored;
  // A bare file name has no parent, and there is nothing to create for it. The outcome of this
  // step is not checked; the result and the message come from the write itself.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  return engine::SafeFile::Write(path, Build(scene).dump(2) + "\n", kOutputMode, error, true);
}

// Chooses among three kinds of place: the centre of the touch box, the centre of the visible part
// of a clipping panel, or the projected position of the transform. An object with a touch box
// never falls through to the other two: if its box is not on screen, it has no point.
std::optional<engine::Vector2> StateDump::ScreenPointOf(engine::Scene& scene, const engine::GameObject& object) {
  if (const auto* box = object.GetComponent<engine::TouchBox>()) {
    std::optional<engine::Rect> rect = ControlRectOf(scene, *box);
    if (!rect) return std::nullopt;
    return rect->center();
  }
  // A scroll window's transform moves with what it scrolls: its window stays where it is.
  if (const auto* panel = object.GetComponent<engine::WidgetPanel>(); panel && panel->clipping == engine::UIClipping::Clip) {
    return TopmostView<engine::Vector2>(scene, object, [&](const engine::Camera& camera) -> std::optional<engine::Vector2> {
      std::optional<engine::Rect> clip = panel->ScreenClip(camera);
      if (!clip) return std::nullopt;
      // Only the part of the window inside the camera's view counts, so that the point can be
      // touched. A window from y -100 to 300 on a view that starts at 0 is cut to 0 to 300, and
      // its centre is at 150 instead of 100.
      engine::Rect shown = clip->Intersection(camera.pixelRect());
      if (shown.width <= 0.0f || shown.height <= 0.0f) return std::nullopt;
      return shown.center();
    });
  }
  engine::Vector3 world = object.transform().position();
  return TopmostView<engine::Vector2>(scene, object, [&](const engine::Camera& camera) -> std::optional<engine::Vector2> {
    engine::Vector3 screen = camera.WorldToScreenPoint(world);
    // A point behind the camera can also project to coordinates inside the view, so the depth must
    // be positive as well.
    if (screen.z > 0.0f && Contains(camera.pixelRect(), screen)) return engine::Vector2(screen.x, screen.y);
    return std::nullopt;
  });
}

// The result is in engine pixels with y growing upwards. The box decides for each camera whether
// it has a rectangle there, and an empty answer passes the question to the next camera.
std::optional<engine::Rect> StateDump::ControlRectOf(engine::Scene& scene, const engine::TouchBox& box) {
  return TopmostView<engine::Rect>(scene, box.gameObject(),
                                   [&](const engine::Camera& camera) { return box.ScreenRect(camera); });
}

// Takes an engine point and returns the object that would catch a touch there in place of the
// given one. Null means that nothing is in the way, which includes the case where the touch hits
// nothing at all, so it does not prove that the object receives the touch. The pointer refers to
// an object of the scene and must not be kept or deleted.
const engine::GameObject* StateDump::CoverAt(engine::Scene& scene, const engine::GameObject& object,
                                             engine::Vector2 point) {
  std::optional<engine::UIHit> hit = engine::WidgetCamera::Raycast(scene, point);
  if (!hit || hit->box == object.GetComponent<engine::TouchBox>()) return nullptr;
  // A part of the control (a card on a strip it scrolls) takes the touch for it.
  if (hit->gameObject->transform().IsChildOf(object.transform())) return nullptr;
  return hit->gameObject;
}

// Gives the upright box around the widget's corners, cut to the camera's view: a widget from x -50
// to 150 on a view starting at 0 yields 0 to 150. Whether the widget is active or transparent is
// not checked here, so callers choose which widgets to ask about.
std::optional<engine::Rect> StateDump::WidgetRectOf(engine::Scene& scene, const engine::Widget& widget) {
  return TopmostView<engine::Rect>(scene, widget.gameObject(), [&](const engine::Camera& camera) -> std::optional<engine::Rect> {
    engine::Rect shown = camera.WorldToScreenBounds(widget.worldCorners()).Intersection(camera.pixelRect());
    if (shown.width <= 0.0f || shown.height <= 0.0f) return std::nullopt;
    return shown;
  });
}

// Measures the distance on screen from the object's projected origin to its farthest projected
// vertex. Vertices at pixel offsets (0, 45) and (30, 40) give 45 and 50, so the radius is 50. An
// object without a mesh has none. Every vertex is projected on each call, so the cost grows with
// the mesh.
std::optional<float> StateDump::ScreenRadiusOf(engine::Scene& scene, const engine::GameObject& object) {
  const auto* renderer = object.GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->mesh) return std::nullopt;
  engine::Vector3 centre = object.transform().position();
  engine::Matrix4x4 model = object.transform().localToWorldMatrix();
  return TopmostView<float>(scene, object, [&](const engine::Camera& camera) -> std::optional<float> {
    engine::Vector3 middle = camera.WorldToScreenPoint(centre);
    // The same test as for a plain object in ScreenPointOf, so a die without touch box or clipping
    // panel gets its centre and its radius from the same camera, or neither.
    if (middle.z <= 0.0f || !Contains(camera.pixelRect(), middle)) return std::nullopt;
    float radius = 0.0f;
    for (const engine::Vector3& vertex : renderer->mesh->positions) {
      engine::Vector3 p = camera.WorldToScreenPoint(model.MultiplyPoint3x4(vertex));
      radius = std::max(radius, engine::Vector2(p.x - middle.x, p.y - middle.y).magnitude());
    }
    return radius;
  });
}

// Converts in either direction, since applying it twice gives the point back: on a screen 1000
// high, y 300 becomes 700 and 700 becomes 300. It suits single points; a rectangle's corner needs
// yMax, as in RectJson.
engine::Vector2 StateDump::FlipVertical(engine::Vector2 point) {
  return {point.x, static_cast<float>(engine::Screen::height()) - point.y};
}

// The fallback text is not in the table, so StateFromName does not accept it back.
const char* StateDump::StateName(DiceMain::STATE state) {
  for (const auto& [value, name] : kStateNames) {
    if (value == state) return name;
  }
  return "UNKNOWN";
}

// The whole name must match, including upper and lower case; anything else gives an empty result,
// which leaves the caller to decide how to treat an unknown name.
std::optional<DiceMain::STATE> StateDump::StateFromName(std::string_view name) {
  for (const auto& [value, text] : kStateNames) {
    if (name == text) return value;
  }
  return std::nullopt;
}
