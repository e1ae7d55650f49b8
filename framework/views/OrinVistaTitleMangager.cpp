/*
 * Leads from the title screen into the game. Start either shows the title or, with isDebugBoot
 * set, goes straight into the game at urlGame. The start and test taps take the same route through
 * StartGame and differ only in the URL they hand to the engine.
 */
#include "framework/views/OrinVistaTitleMangager.h"

#include "engine/core/GameObject.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "shell/Debug.h"

namespace {

constexpr const char* kNotYet = "工事中";

}  // namespace

void OrinVistaTitleMangager::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapStart", &OrinVistaTitleMangager::OnTapStart);
  table.Bind("OnTapTest", &OrinVistaTitleMangager::OnTapTest);
  table.Bind("OnTapLoad", &OrinVistaTitleMangager::OnTapLoad);
  table.Bind("OnTapAlbum", &OrinVistaTitleMangager::OnTapAlbum);
  table.Bind("OnTapConfig", &OrinVistaTitleMangager::OnTapConfig);
}

void OrinVistaTitleMangager::Start() {
  if (isDebugBoot) {
    StartGame(urlGame);
  } else {
    gameObject().SetActive(true);
  }
}

// The game view is already active when StartEngine runs. Either reference may be unset: its step
// is then skipped, while the title is hidden in any case.
void OrinVistaTitleMangager::StartGame(const std::string& url) {
  gameObject().SetActive(false);
  if (gameView) gameView->SetActive(true);
  if (engine) engine->StartEngine(url);
}

void OrinVistaTitleMangager::OnTapStart(OrinVistaSimpleButton*) { StartGame(urlGame); }
void OrinVistaTitleMangager::OnTapTest(OrinVistaSimpleButton*) { StartGame(urlTest); }
void OrinVistaTitleMangager::OnTapLoad(OrinVistaSimpleButton*) { Debug::LogError(kNotYet); }
void OrinVistaTitleMangager::OnTapAlbum(OrinVistaSimpleButton*) { Debug::LogError(kNotYet); }
void OrinVistaTitleMangager::OnTapConfig(OrinVistaSimpleButton*) { Debug::LogError(kNotYet); }
