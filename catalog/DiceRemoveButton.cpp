/*
 * Places a remove button beside its die's projected outline and, on a tap, takes that die off the
 * table. Init measures the die once; Follow then turns that radius into a position and a shown
 * radius, from which WantedSize derives the width to ask for. The overlay may cap that width
 * before SetSize applies it, so Follow has to run before WantedSize.
 */
#include "catalog/DiceRemoveButton.h"

#include <algorithm>
#include <optional>

#include "catalog/DiceRemove.h"
#include "dice/DiceMain.h"
#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldToWidget.h"
#include "framework/views/OrinVistaSimpleButton.h"

void DiceRemoveButton::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapRemoveDice", &DiceRemoveButton::OnTapRemoveDice);
}

namespace {

// Distance from the mesh origin to its farthest vertex, in unscaled mesh units; 0 without a
// renderer or mesh.
float MeshRadius(const engine::GameObject& object) {
  const auto* renderer = object.GetComponent<engine::MeshRenderer>();
  float radius = 0.0f;
  if (!renderer || !renderer->mesh) return radius;
  for (const engine::Vector3& vertex : renderer->mesh->positions) radius = std::max(radius, vertex.magnitude());
  return radius;
}

}  // namespace

void DiceRemoveButton::Init(engine::Camera* table, engine::Camera* ui, DiceMain* controller, Die* target) {
  camera3D = table;
  camera2D = ui;
  main = controller;
  die = target;
  dieRadius_ = target ? MeshRadius(target->gameObject()) : 0.0f;
}

void DiceRemoveButton::UpdatePos() {
  if (!camera3D || !camera2D) return;
  Follow(engine::WorldToWidget(*camera3D, *camera2D, transform().parent()));
}

// The die's centre and a point on its outline, into this button's parent, where the offset
// is measured in virtual units.
void DiceRemoveButton::Follow(const engine::WorldToWidget& view) {
  if (!die) return;
  const engine::Transform& body = die->transform();
  engine::Vector3 centre = body.position();
  std::optional<engine::Vector3> at = view.Map(centre);
  std::optional<engine::Vector3> edge =
      view.Map(centre + view.worldCameraRight() * (dieRadius_ * body.lossyScale().x));
  // If either point can't be mapped, the button keeps its last position and radius.
  if (!at || !edge) return;
  shownRadius_ = (*edge - *at).magnitude();
  // Never so far out that the button's centre leaves the die's outline: it stays attached.
  float offset = std::max(shownRadius_ * kOutlineShare, std::min(minOffset, shownRadius_ * kOutlineReach));
  // The offset goes on both axes, so the button sits diagonally, about 1.41 offsets from the
  // centre.
  transform().localPosition = {at->x + offset, at->y + offset, 0.0f};
}

float DiceRemoveButton::WantedSize() const { return std::min(shownRadius_ * kSizeShare, maxSize); }

void DiceRemoveButton::SetSize(float size) {
  size_ = size;
  // The scale is relative to maxSize: half of maxSize gives 0.5.
  float scale = maxSize > 0.0f ? size / maxSize : 1.0f;
  transform().localScale = {scale, scale, 1.0f};
}

void DiceRemoveButton::OnTapRemoveDice(OrinVistaSimpleButton*) {
  if (!main || !main->RemoveDice(die.get())) return;
  // Destroy comes first because RenameButtons drops buttons already being destroyed.
  scene().Destroy(&gameObject());
  if (auto* overlay = gameObject().GetComponentInParent<DiceRemove>()) overlay->RenameButtons();
}
