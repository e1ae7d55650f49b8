#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/TextLayout.h"
#include "framework/views/OrinMessageWindow.h"

class OrinMainEngine;
namespace engine {
class GameObject;
class LabelWidget;
}  // namespace engine

// The message window's view: it mirrors the state every frame (hidden until the first line,
// the text, the speaker's name, one small label per ruby over its base characters) and
// turns the window's buttons into the engine's input flags and save calls. When the engine
// could not load a setting file or a scenario, the window says so in the UI language,
// naming what failed.
class OrinVistaMessageWindow : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinVistaMessageWindow)

  static constexpr float RUBY_SIZE = 14.0f;
  // The ruby's foot sits this far above the top of its base characters' line.
  static constexpr float RUBY_GAP = 1.0f;

  engine::Ref<OrinMainEngine> engine;
  engine::Ref<OrinMessageWindow> messageWindow;
  engine::Ref<engine::GameObject> viewRoot;
  engine::Ref<engine::LabelWidget> text;
  engine::Ref<engine::LabelWidget> nameText;
  engine::Template rubyTemplate;
  std::vector<engine::GameObject*> rubuyList;

  void UpdateText(const OrinMessageWindow& window);
  void ClearRuby();
  void AddRuby(engine::LabelWidget& label, const OrinMessageWindow::OrinRubuyInfo& ruby,
               const std::vector<engine::CharCorners>& vertices);

  // The text shown for a load that failed: "the story could not be loaded" in the UI
  // language, naming the scenario label (or the setting file) of the engine's error line.
  static std::string FailureText(const std::string& error);

  void OnTapBg();
  void OnTapBacklog();
  void OnTapBackTop();
  void OnTapSave();
  void OnTapQuickSave();
  void OnTapLoad();
  void OnTapQuickLoad();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowText(const std::string& shown, const std::string& name, const std::vector<OrinMessageWindow::OrinRubuyInfo>& rubies);

  std::string shownError_;
};
