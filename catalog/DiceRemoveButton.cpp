#include "catalog/DiceRemoveButton.h"

#include "catalog/DiceRemove.h"
#include "dice/DiceMain.h"
#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

void DiceRemoveButton::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapRemoveDice", &DiceRemoveButton::OnTapRemoveDice);
}

void DiceRemoveButton::Init(engine::Camera* table, engine::Camera* ui, DiceMain* controller, Die* target) {
  camera3D = table;
  camera2D = ui;
  main = controller;
  die = target;
}

void DiceRemoveButton::UpdatePos() {
  if (!die || !camera3D || !camera2D) return;
  engine::Vector3 screen = camera3D->WorldToScreenPoint(die->transform().position());
  transform().SetPosition(camera2D->ScreenToWorldPoint(screen));
  transform().localPosition.z = 0.0f;
}

void DiceRemoveButton::OnTapRemoveDice(OrinVistaSimpleButton*) {
  if (!main || !main->RemoveDice(die.get())) return;
  scene().Destroy(&gameObject());
  if (auto* overlay = gameObject().GetComponentInParent<DiceRemove>()) overlay->RenameButtons();
}
