/*
 * Brings the message view into line with the engine and the message window each frame. A load
 * error comes first: while there is one, it takes over the text and the normal path is not
 * reached. Once it is gone the label is blanked, so that the comparison with the window's text
 * draws the line again. Both paths draw through ShowText, which removes the old rubies, sets the
 * labels and only then lays the text out to place the new ones.
 */
#include "framework/views/OrinVistaMessageWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Localization.h"
#include "framework/files/OrinToolKit.h"
#include "framework/scenario/OrinInput.h"
#include "framework/scenario/OrinMainEngine.h"

namespace {

constexpr const char* kFailureKey = "SCENARIO_LOAD_FAILED";
constexpr std::string_view kScenarioError = "LoadError scenario ";
constexpr std::string_view kSettingError = "LoadError setting file : ";

// A ruby's base characters within what the label laid out: an empty base (end before
// start) or one past the text's end is placed at the nearest character there is.
std::pair<int, int> BaseRange(const OrinMessageWindow::OrinRubuyInfo& ruby, int count) {
  // `count` must be at least 1 for the clamp's bounds to be in order; AddRuby returns earlier for
  // an empty layout. With 5 characters, start 7 and end 6 give {4, 4}.
  int start = std::clamp(ruby.start, 0, count - 1);
  int end = std::clamp(std::max(ruby.end, ruby.start), 0, count - 1);
  return {start, end};
}

}  // namespace

void OrinVistaMessageWindow::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapBg", &OrinVistaMessageWindow::OnTapBg);
  table.Bind("OnTapBacklog", &OrinVistaMessageWindow::OnTapBacklog);
  table.Bind("OnTapBackTop", &OrinVistaMessageWindow::OnTapBackTop);
  table.Bind("OnTapSave", &OrinVistaMessageWindow::OnTapSave);
  table.Bind("OnTapQuickSave", &OrinVistaMessageWindow::OnTapQuickSave);
  table.Bind("OnTapLoad", &OrinVistaMessageWindow::OnTapLoad);
  table.Bind("OnTapQuickLoad", &OrinVistaMessageWindow::OnTapQuickLoad);
}

void OrinVistaMessageWindow::Awake() {
  if (viewRoot) viewRoot->SetActive(false);
}

// An error with neither known prefix is shown whole.
std::string OrinVistaMessageWindow::FailureText(const std::string& error) {
  std::string what = error;
  if (error.starts_with(kScenarioError)) {
    what = error.substr(kScenarioError.size());
    // Keeps what stands before the next " : ", or everything if there is none: "LoadError scenario
    // intro : not found" gives "intro".
    what = what.substr(0, what.find(" : "));
  } else if (error.starts_with(kSettingError)) {
    what = error.substr(kSettingError.size());
  }
  std::string text = engine::Localization::Get(kFailureKey);
  // A translation without "{0}" gets the name appended after a space instead.
  if (std::size_t at = text.find("{0}"); at != std::string::npos) return text.replace(at, 3, what);
  return text + " " + what;
}

void OrinVistaMessageWindow::Update() {
  if (!messageWindow || !viewRoot) return;
  // Without an engine the last error shown stands in: a message already up stays, and if there was
  // none the normal path runs.
  const std::string& error = engine ? engine->LastError() : shownError_;
  if (!error.empty()) {
    viewRoot->SetActive(true);
    if (error != shownError_ || text->text().empty()) ShowText(FailureText(error), "", {});
    shownError_ = error;
    return;
  }
  if (!shownError_.empty()) {
    shownError_.clear();
    text->SetText("");
  }
  if (!messageWindow->IsDisp()) {
    viewRoot->SetActive(false);
    return;
  }
  viewRoot->SetActive(true);
  // A change of text redraws the name and rubies with it; a name that changes alone is handled by
  // the next line.
  if (text->text() != messageWindow->Text()) UpdateText(*messageWindow);
  if (nameText->text() != messageWindow->NameText()) nameText->SetText(messageWindow->NameText());
}

void OrinVistaMessageWindow::UpdateText(const OrinMessageWindow& window) {
  ShowText(window.Text(), window.NameText(), window.RubyList());
}

void OrinVistaMessageWindow::ShowText(const std::string& shown, const std::string& name,
                                      const std::vector<OrinMessageWindow::OrinRubuyInfo>& rubies) {
  ClearRuby();
  text->SetText(shown);
  nameText->SetText(name);
  if (rubies.empty()) return;
  // The corners read next must belong to the text just set, so it is laid out here first.
  text->ProcessText();
  const std::vector<engine::CharCorners> vertices = text->GetCharCorners();
  for (const OrinMessageWindow::OrinRubuyInfo& ruby : rubies) AddRuby(*text, ruby, vertices);
}

void OrinVistaMessageWindow::ClearRuby() {
  for (engine::GameObject* ruby : rubuyList) scene().Destroy(ruby);
  rubuyList.clear();
}

// Centred over a base on one line; a base that wraps is anchored at its first character.
// The corners are the label's own units, placed by its position and scale in the parent.
void OrinVistaMessageWindow::AddRuby(engine::LabelWidget& label, const OrinMessageWindow::OrinRubuyInfo& ruby,
                                     const std::vector<engine::CharCorners>& vertices) {
  engine::GameObject* object = OrinToolKit::AddChildFromTemplate(label.transform().parent(), rubyTemplate);
  if (!object) return;
  // Recorded before the early return below, so that ClearRuby also removes a ruby placed without
  // corners.
  rubuyList.push_back(object);
  auto* rubyLabel = object->GetComponent<engine::LabelWidget>();
  if (rubyLabel) {
    rubyLabel->fontSize = static_cast<int>(RUBY_SIZE);
    rubyLabel->SetText(ruby.text);
    rubyLabel->ProcessText();  // sized to its reading now, not only when a frame is drawn
  }
  const engine::Vector3 origin = label.transform().localPosition;
  const float scale = label.transform().localScale.x;
  if (vertices.empty()) {
    object->transform().localPosition = origin;
    return;
  }
  auto [start, end] = BaseRange(ruby, static_cast<int>(vertices.size()));
  const engine::CharCorners& first = vertices[start];
  const engine::CharCorners& last = vertices[end];
  // Tops within half a unit of each other count as one line; a larger difference means the base
  // wraps.
  const bool oneLine = std::abs(first.topRight.y - last.topRight.y) <= 0.5f;
  float x = oneLine ? (first.bottomLeft.x + last.topRight.x) * 0.5f : first.bottomLeft.x;
  if (rubyLabel) rubyLabel->pivot = oneLine ? engine::Pivot::Bottom : engine::Pivot::BottomLeft;
  // With the label at x 100 and scale 2, a base from 10 to 50 has its centre at 30 and puts the
  // ruby at 160. The gap is scaled as well: a top of 20 gives (20 + 1) × 2 = 42 above the label's
  // origin.
  object->transform().localPosition = {origin.x + x * scale, origin.y + (first.topRight.y + RUBY_GAP) * scale, origin.z};
}

void OrinVistaMessageWindow::OnTapBg() {
  if (engine && engine->input) engine->input->TapBg();
}

void OrinVistaMessageWindow::OnTapBacklog() {
  if (engine && engine->input) engine->input->TapBackLog();
}

void OrinVistaMessageWindow::OnTapBackTop() {
  if (engine && engine->input) engine->input->TapBackTop();
}

void OrinVistaMessageWindow::OnTapSave() {
  if (engine) engine->Save();
}

void OrinVistaMessageWindow::OnTapQuickSave() {
  if (engine) engine->QuickSave();
}

void OrinVistaMessageWindow::OnTapLoad() {
  if (engine) engine->Load();
}

void OrinVistaMessageWindow::OnTapQuickLoad() {
  if (engine) engine->QuickLoad();
}
