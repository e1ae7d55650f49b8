/*
 * Helpers that tolerate null arguments while parenting, copying, emptying and messaging scene
 * objects. The template overloads fill in a default position of zero and scale of one, instantiate
 * the copy, and pass it to the full AddChild, which sets the local transform.
 */
#include "framework/files/OrinToolKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void OrinToolKit::SafeSendMessage(engine::GameObject* target, std::string_view functionName, bool isForceActive) {
  if (!target || functionName.empty()) return;
  // Activation comes before the send, so the object is already switched on when its handler is
  // called.
  if (isForceActive) target->SetActive(true);
  target->SendMessage(functionName);
}

void OrinToolKit::DestroyChildren(engine::Transform* parent) {
  if (!parent) return;
  while (parent->childCount() > 0) {
    engine::GameObject& child = parent->GetChild(0)->gameObject();
    // Detaching lowers childCount at once, so the loop ends even if Destroy takes effect later.
    child.transform().SetParent(nullptr, false);
    child.scene().Destroy(&child);
  }
}

engine::GameObject* OrinToolKit::AddChild(engine::Transform* parent, engine::GameObject* go) {
  return AddChild(parent, go, engine::Vector3::zero(), engine::Vector3::one());
}

// The parent is set first because position, scale and rotation are relative to it. Only `go`
// itself takes the parent's layer, not its children. With a null parent, `go` comes back
// untouched.
engine::GameObject* OrinToolKit::AddChild(engine::Transform* parent, engine::GameObject* go,
                                          engine::Vector3 localPosition, engine::Vector3 localScale) {
  if (!parent || !go) return go;
  engine::Transform& child = go->transform();
  child.SetParent(parent, false);
  child.localScale = localScale;
  child.localPosition = localPosition;
  child.localRotation = engine::Quaternion::identity();
  go->layer = parent->gameObject().layer;
  return go;
}

engine::GameObject* OrinToolKit::AddChildFromTemplate(engine::Transform* parent, const engine::Template& source) {
  return AddChildFromTemplate(parent, source, engine::Vector3::zero(), engine::Vector3::one());
}

engine::GameObject* OrinToolKit::AddChildFromTemplate(engine::Transform* parent, const engine::Template& source,
                                                      engine::Vector3 localPosition) {
  return AddChildFromTemplate(parent, source, localPosition, engine::Vector3::one());
}

// Returns null when there is no scene or the template is empty. Without a parent the copy goes
// into the current scene as built, and position and scale are not applied.
engine::GameObject* OrinToolKit::AddChildFromTemplate(engine::Transform* parent, const engine::Template& source,
                                                      engine::Vector3 localPosition, engine::Vector3 localScale) {
  engine::Scene* scene = parent ? &parent->gameObject().scene() : engine::Scene::current();
  if (!scene || !source) return nullptr;
  engine::GameObject* copy = &scene->Instantiate(source, parent);
  return parent ? AddChild(parent, copy, localPosition, localScale) : copy;
}
