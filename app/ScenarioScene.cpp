/*
 * Puts the scenario scene together in two stages: first what stands by itself (renderer,
 * localizer, sounds, engine, screen widgets), then the view components that join the engine's
 * state objects to those widgets. The Add functions take pointers from both sides, so the engine
 * and the screen must exist before the first of them runs. Taps travel the other way: Wire gives a
 * button the object and the message name to send to. The returned parts are plain pointers into
 * the scene, apart from the shared atlas.
 */
#include "app/ScenarioScene.h"

#include "app/ScenarioEffectLog.h"
#include "dice/DiceSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/TextureWidget.h"
#include "framework/files/OrinFileManager.h"
#include "engine/ui/TableLayout.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/views/OrinBacklogManager.h"
#include "framework/views/OrinBgManager.h"
#include "framework/views/OrinCharacterManager.h"
#include "framework/views/OrinMessageWindow.h"
#include "framework/views/OrinSelectionManager.h"
#include "framework/views/OrinVistaBacklog.h"
#include "framework/views/OrinVistaBacklogManager.h"
#include "framework/views/OrinVistaBgManager.h"
#include "framework/views/OrinVistaCharacterManager.h"
#include "framework/views/OrinVistaFadeTexture.h"
#include "framework/views/OrinVistaLoadingIcon.h"
#include "framework/views/OrinVistaMessageWindow.h"
#include "framework/views/OrinVistaSelection.h"
#include "framework/views/OrinVistaSelectionManager.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "framework/views/OrinVistaTitleMangager.h"
#include "shell/OrinLocalize.h"

namespace {

// The button on `object` sends `message` to `target`.
void Wire(engine::GameObject& object, engine::GameObject& target, const char* message) {
  // The object must already carry its simple button, as those built by ScenarioScreen do; both
  // values given at attachment are replaced here.
  auto* button = object.GetComponent<OrinVistaSimpleButton>();
  button->target = &target;
  button->functionName = message;
}

// The fade component goes on the parent of `current`, so both widgets are expected to be siblings
// under one object, as FadePair makes them. The caller adds its manager view to that same object.
OrinVistaFadeTexture& AddFadeView(engine::TextureWidget& current, engine::TextureWidget& last) {
  auto* fade = current.transform().parent()->gameObject().AddComponent<OrinVistaFadeTexture>();
  fade->current = &current;
  fade->last = &last;
  return *fade;
}

void AddPictureViews(const ScenarioScreenParts& screen, OrinMainEngine& engine) {
  OrinVistaFadeTexture& background = AddFadeView(*screen.backgroundCurrent, *screen.backgroundLast);
  auto* bg = background.gameObject().AddComponent<OrinVistaBgManager>();
  bg->bgManager = engine.bgManager.get();
  bg->texture = &background;
  OrinVistaFadeTexture& portrait = AddFadeView(*screen.portraitCurrent, *screen.portraitLast);
  auto* character = portrait.gameObject().AddComponent<OrinVistaCharacterManager>();
  character->characterManager = engine.characterManager.get();
  character->texture = &portrait;
}

OrinVistaMessageWindow& AddMessageView(const ScenarioScreenParts& screen, OrinMainEngine& engine, int uiLayer) {
  // The view sits on the parent of the message root, not on the root itself, because the root is
  // switched off below and the view has to stay outside what is hidden.
  engine::GameObject& frame = screen.messageRoot->transform().parent()->gameObject();
  auto* view = frame.AddComponent<OrinVistaMessageWindow>();
  view->engine = &engine;
  view->messageWindow = engine.messageWindow.get();
  view->viewRoot = screen.messageRoot;
  view->text = screen.messageText;
  view->nameText = screen.nameText;
  view->rubyTemplate = ScenarioScreen::RubyLabel(uiLayer);
  view->viewRoot->SetActive(false);
  Wire(*screen.messageWindow, frame, "OnTapBg");
  const char* messages[] = {"OnTapBacklog", "OnTapBackTop", "OnTapSave", "OnTapQuickSave", "OnTapLoad", "OnTapQuickLoad"};
  // Pairs buttons and messages by index, so the order must match BuildMessageButtons: i = 3 joins
  // MessageQuickSave to OnTapQuickSave. The seventh button, BacklogOpen, is left for
  // AddBacklogView.
  for (int i = 0; i < 6; ++i) Wire(*screen.messageButtons[i], frame, messages[i]);
  return *view;
}

// The item templates with the views' item components on them.
template <class ItemView>
engine::Template WithItemView(engine::Template base) {
  engine::Template item = base;
  // The new build step holds its own copy of `base`, so the template stays usable after this
  // function returns. It runs the plain build first, then adds the view component and points it at
  // the label found among the children.
  item.build = [base](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = base.build(scene);
    object.AddComponent<ItemView>()->text = object.GetComponentInChildren<engine::LabelWidget>(true);
    return object;
  };
  return item;
}

OrinVistaBacklogManager& AddBacklogView(engine::Scene& scene, const ScenarioScreenParts& screen, OrinMainEngine& engine,
                                        int uiLayer) {
  // The view gets an object of its own under the game view, since the backlog screen it opens and
  // closes starts inactive.
  engine::GameObject& object = scene.CreateGameObject("BacklogView", &screen.gameView->transform());
  auto* view = object.AddComponent<OrinVistaBacklogManager>();
  view->backlogManager = engine.backlogManager.get();
  view->table = screen.backlogTable;
  view->screen = screen.backlog;
  view->itemTemplate = WithItemView<OrinVistaBacklog>(ScenarioScreen::BacklogItem(screen.atlas, uiLayer));
  // BacklogOpen must stay last in messageButtons: it is found by position, not by name.
  Wire(*screen.messageButtons.back(), object, "OnTapOpen");
  Wire(*screen.backlogClose, object, "OnTapClose");
  return *view;
}

OrinVistaSelectionManager& AddSelectionView(engine::Scene& scene, const ScenarioScreenParts& screen,
                                            OrinMainEngine& engine, int uiLayer) {
  engine::GameObject& object = scene.CreateGameObject("SelectionView", &screen.gameView->transform());
  auto* view = object.AddComponent<OrinVistaSelectionManager>();
  view->selectionManager = engine.selectionManager.get();
  view->table = screen.selectionTable;
  view->itemTemplate = WithItemView<OrinVistaSelection>(ScenarioScreen::SelectionItem(screen.atlas, uiLayer));
  return *view;
}

OrinVistaTitleMangager& AddTitleView(const ScenarioScreenParts& screen, OrinMainEngine& engine,
                                     const ScenarioSceneOptions& options) {
  auto* title = screen.title->AddComponent<OrinVistaTitleMangager>();
  title->isDebugBoot = options.isDebugBoot;
  title->urlGame = options.urlGame;
  title->urlTest = options.urlTest;
  title->engine = &engine;
  title->gameView = screen.gameView;
  const char* messages[] = {"OnTapStart", "OnTapTest", "OnTapLoad", "OnTapAlbum", "OnTapConfig"};
  // Same pairing by index as for the message buttons: the order follows BuildTitle, so i = 2 is
  // TitleLoad. The title object is both the view's owner and the target.
  for (int i = 0; i < 5; ++i) Wire(*screen.titleButtons[i], *screen.title, messages[i]);
  return *title;
}

}  // namespace

ScenarioSceneParts BuildScenarioScene(engine::Scene& scene, const ScenarioSceneOptions& options) {
  ScenarioSceneParts parts;
  engine::Renderer::Install(scene);
  scene.CreateGameObject("Localize").AddComponent<OrinLocalize>();
  // An existing sound manager is kept with its clips; only when there is none is one created and
  // loaded.
  if (!DiceSoundManager::GetInstance()) {
    auto* sound = scene.CreateGameObject("DiceSoundManager").AddComponent<DiceSoundManager>();
    sound->clips = DiceSoundManager::LoadClips();
  }
  OrinFileManager::Init("");
  parts.engine = &OrinMainEngine::Create(scene);
  parts.screen = ScenarioScreen::Build(scene, options.uiLayer);
  // Lives until the function returns, so the views below are added and have their fields filled
  // within one batch.
  engine::Scene::AwakeBatch batch(scene);
  AddPictureViews(parts.screen, *parts.engine);
  parts.messageWindow = &AddMessageView(parts.screen, *parts.engine, options.uiLayer);
  parts.backlog = &AddBacklogView(scene, parts.screen, *parts.engine, options.uiLayer);
  parts.selection = &AddSelectionView(scene, parts.screen, *parts.engine, options.uiLayer);
  parts.title = &AddTitleView(parts.screen, *parts.engine, options);
  parts.loadingIcon = parts.engine->gameObject().AddComponent<OrinVistaLoadingIcon>();
  parts.loadingIcon->mainEngine = parts.engine;
  parts.engine->gameObject().AddComponent<ScenarioEffectLog>();
  return parts;
}
