/*
 * Reports the running story as JSON for the state dump. Add looks for the main engine in the scene
 * and, when it finds one, fills one key for each area of the story with the help of the functions
 * above it. The helpers read the engine's managers for the story's own state and the scene's view
 * objects for what stands on screen. Screen places pass through Point, which turns engine
 * coordinates into the pixels a script writes, and a place that cannot be given becomes null.
 */
#include "app/ScenarioStateDump.h"

#include <string>

#include "app/ScenarioEffectLog.h"
#include "app/StateDump.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/LabelWidget.h"
#include "framework/files/OrinFileManager.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/scenario/OrinSaveData.h"
#include "framework/scenario/OrinSaveManager.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/views/OrinBacklogManager.h"
#include "framework/views/OrinBgManager.h"
#include "framework/views/OrinCharacterData.h"
#include "framework/views/OrinCharacterManager.h"
#include "framework/views/OrinMessageWindow.h"
#include "framework/views/OrinSelectionManager.h"
#include "framework/views/OrinSoundManager.h"
#include "framework/views/OrinSoundStream.h"
#include "framework/views/OrinVistaMessageWindow.h"
#include "framework/views/OrinVistaSelectionManager.h"

namespace {

// Gives a pair [x, y], or null without a point. The driver's Resolve applies the same FlipVertical
// to an @X,Y target, so a dumped pair can be used in a script as it stands.
nlohmann::json Point(const std::optional<engine::Vector2>& point) {
  if (!point) return nullptr;
  engine::Vector2 flipped = StateDump::FlipVertical(*point);
  return {flipped.x, flipped.y};
}

// The centre of a widget's rectangle on screen, in the pixels of `@X,Y`.
nlohmann::json WidgetCentre(engine::Scene& scene, const engine::Widget* widget) {
  // A widget that is missing or hidden has no place to report, so the test comes before its
  // rectangle is asked for.
  if (!widget || !widget->gameObject().activeInHierarchy()) return nullptr;
  std::optional<engine::Rect> rect = StateDump::WidgetRectOf(scene, *widget);
  if (!rect) return nullptr;
  // The centre is taken in engine coordinates and flipped afterwards by Point: a rectangle at x
  // 100 with width 40 gives x 120.
  return Point(engine::Vector2(rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f));
}

// An empty picture slot gives null, which keeps it apart from a picture whose path is an empty
// string.
nlohmann::json PicturePath(const OrinFadeTexture::Picture& picture) {
  if (!picture) return nullptr;
  return OrinFileManager::PathOf(picture.get());
}

// The fade-out value is read only while a last picture exists; without one alpha is 0, whatever
// the value holds.
nlohmann::json FadeJson(const OrinFadeTexture& fade) {
  return {{"current", PicturePath(fade.Current())},
          {"last", PicturePath(fade.Last())},
          {"alpha", fade.Last() ? fade.FadeOutValue().GetValue() : 0.0f}};
}

// Before a scenario is loaded CurrentData is null, and the label is empty with index and page at
// 0. A reader should look at the label or the state, since 0 is also a possible position.
nlohmann::json ScenarioJson(const OrinMainEngine& engine) {
  const OrinScenarioData* data = engine.CurrentData();
  return {{"state", ScenarioStateDump::StateName(engine)},
          {"label", data ? data->Label() : ""},
          {"index", data ? data->CurrentIndex() : 0},
          {"page", data ? data->CurrentPage() : 0},
          {"waitLoading", engine.IsWaitLoading()},
          {"error", engine.LastError()}};
}

// Joins two sources: the message window holds the story's side, the view in the scene what is
// drawn. The window must be set on the engine, while the view may be absent.
nlohmann::json MessageJson(engine::Scene& scene, const OrinMainEngine& engine) {
  const OrinMessageWindow& window = *engine.messageWindow;
  const OrinVistaMessageWindow* view = scene.FindObjectOfType<OrinVistaMessageWindow>();
  // The root is tested in the hierarchy, so a window under a hidden parent counts as not shown
  // either.
  bool shown = view && view->viewRoot && view->viewRoot->activeInHierarchy();
  nlohmann::json rubies = nlohmann::json::array();
  for (std::size_t i = 0; i < window.RubyList().size(); ++i) {
    const OrinMessageWindow::OrinRubuyInfo& ruby = window.RubyList()[i];
    // Rubies and the view's labels are matched by index. With 3 rubies and 2 labels the third
    // still appears in the dump, with null as its screen place.
    const engine::Widget* label = view && i < view->rubuyList.size() ? view->rubuyList[i]->GetComponent<engine::LabelWidget>() : nullptr;
    rubies.push_back({{"start", ruby.start}, {"end", ruby.end}, {"text", ruby.text}, {"screen", WidgetCentre(scene, label)}});
  }
  // The label's text is preferred over the window's, so the dump tells what the player sees; the
  // window's own text stands in when the view or its label is missing.
  return {{"shown", shown},
          {"waiting", window.IsWait()},
          {"text", view && view->text ? view->text->text() : window.Text()},
          {"name", view && view->nameText ? view->nameText->text() : window.NameText()},
          {"ruby", rubies}};
}

// Starting from array() makes an empty backlog come out as [] and not as null.
nlohmann::json BacklogJson(const OrinBacklogManager& backlog) {
  nlohmann::json entries = nlohmann::json::array();
  for (const OrinBacklog& entry : backlog.GetBacklogs()) entries.push_back({{"text", entry.Text()}, {"name", entry.CharacterName()}});
  return {{"open", backlog.IsOpen()}, {"entries", entries}};
}

// Choices are tied to their screen items by name: the counter starts at 1, so the second choice is
// looked up as ITEM_NAME followed by 2.
nlohmann::json SelectionJson(engine::Scene& scene, const OrinSelectionManager& selection) {
  nlohmann::json items = nlohmann::json::array();
  int number = 0;
  for (const OrinSelection& choice : selection.GetSelections()) {
    std::string name = OrinVistaSelectionManager::ITEM_NAME + std::to_string(++number);
    // Items are searched for only while the selection is open; otherwise the texts and labels are
    // still listed, with null places.
    const engine::GameObject* item = selection.IsStart() ? scene.Find(name) : nullptr;
    items.push_back({{"text", choice.Text()},
                     {"jumpLabel", choice.JumpLabel()},
                     {"screen", item ? Point(StateDump::ScreenPointOf(scene, *item)) : nlohmann::json(nullptr)}});
  }
  return {{"open", selection.IsStart()}, {"items", items}};
}

// Takes the three fade keys as the base object and adds the character's own to it. Without a
// current character a default fade texture and empty strings stand in, so the same keys are
// present either way.
nlohmann::json CharacterJson(const OrinCharacterManager& characters) {
  const OrinCharacterData* current = characters.GetCurrent();
  nlohmann::json character = current ? FadeJson(current->Texture()) : FadeJson(OrinFadeTexture());
  character["name"] = current ? current->Name() : "";
  character["type"] = current ? current->CurrentType() : "";
  character["cloth"] = current ? current->CurrentCloth() : "";
  character["face"] = current ? current->CurrentFace() : "";
  character["eventMode"] = characters.IsEventMode();
  return character;
}

const char* StreamStatus(OrinSoundStream::STATUS status) {
  switch (status) {
    case OrinSoundStream::STATUS::STOP: return "STOP";
    case OrinSoundStream::STATUS::PLAY: return "PLAY";
    case OrinSoundStream::STATUS::PAUSE: return "PAUSE";
    case OrinSoundStream::STATUS::FADE_IN: return "FADE_IN";
    case OrinSoundStream::STATUS::FADE_OUT: return "FADE_OUT";
  }
  // Reached only by a value outside the five cases; leaving out a default lets a compiler warn
  // when a new status has no case.
  return "STOP";
}

// A missing stream gives the same four keys as a live one, so a reader need not test for them.
nlohmann::json StreamJson(const OrinSoundStream* stream) {
  if (!stream) return {{"clip", nullptr}, {"next", nullptr}, {"status", "STOP"}, {"volume", 0.0f}};
  // Both branches are wrapped as json because the conditional needs one type for a name and for
  // null.
  const auto name = [](const OrinSoundStream::Clip& clip) { return clip ? nlohmann::json(clip->name()) : nlohmann::json(nullptr); };
  const engine::AudioSource& source = stream->Source();
  return {{"clip", name(source.clip)},
          {"next", name(stream->NextClip())},
          {"status", StreamStatus(stream->Status())},
          {"volume", source.volume()}};
}

// Without a sound manager both streams are passed on as null, and without an effect log the list
// of effects stays empty.
nlohmann::json SoundJson(engine::Scene& scene) {
  const OrinSoundManager* manager = OrinSoundManager::Instance();
  nlohmann::json effects = nlohmann::json::array();
  if (const ScenarioEffectLog* log = scene.FindObjectOfType<ScenarioEffectLog>()) {
    for (const ScenarioEffectLog::Effect& effect : log->Effects()) effects.push_back({{"clip", effect.clip}, {"frame", effect.frame}});
  }
  return {{"bgm", StreamJson(manager ? manager->Bgm() : nullptr)},
          {"voice", StreamJson(manager ? manager->Voice() : nullptr)},
          {"effects", effects}};
}

// The stored keys' names come from the current save data and serve as the JSON keys too. One that
// is not stored is left out, so {} means that neither exists; the file is read as a string and the
// index as an integer.
nlohmann::json SaveJson() {
  const OrinSaveData& record = OrinSaveManager::GetCurrentSaveData();
  nlohmann::json save = nlohmann::json::object();
  std::string file = record.Key(OrinSaveData::TAG::CURRENT_FILE);
  std::string index = record.Key(OrinSaveData::TAG::CURRENT_INDEX);
  if (engine::Prefs::HasKey(file)) save[file] = engine::Prefs::GetString(file);
  if (engine::Prefs::HasKey(index)) save[index] = engine::Prefs::GetInt(index);
  return save;
}

}  // namespace

// These strings are the dump's output, so renaming one changes what its readers see.
const char* ScenarioStateDump::StateName(const OrinMainEngine& engine) {
  switch (engine.State()) {
    case OrinMainEngine::STATE::IDLE: return "idle";
    case OrinMainEngine::STATE::SETTING_UP: return "settingUp";
    case OrinMainEngine::STATE::JUMPING: return "jumping";
    case OrinMainEngine::STATE::PLAYING: return "playing";
    case OrinMainEngine::STATE::PAGE_JUMPING: return "pageJumping";
  }
  return "idle";
}

// Without a main engine the dump is left as it was. With one, its managers are dereferenced
// directly, so they must be set before a dump is taken.
void ScenarioStateDump::Add(engine::Scene& scene, nlohmann::json& dump) {
  const OrinMainEngine* engine = scene.FindObjectOfType<OrinMainEngine>();
  if (!engine) return;
  dump["scenario"] = ScenarioJson(*engine);
  dump["message"] = MessageJson(scene, *engine);
  dump["backlog"] = BacklogJson(*engine->backlogManager);
  dump["selection"] = SelectionJson(scene, *engine->selectionManager);
  dump["background"] = FadeJson(engine->bgManager->Texture());
  dump["character"] = CharacterJson(*engine->characterManager);
  dump["sound"] = SoundJson(scene);
  dump["save"] = SaveJson();
  dump["indicator"] = engine::ActivityIndicator::isRunning();
}
