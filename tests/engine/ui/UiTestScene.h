/*
 * Builds the scene the UI tests share: a widget root with its camera, plus helpers that add
 * objects under it and send it touches. Screen, Input and the widget camera's touch state are
 * reached through static calls, so the constructor sets or resets them before it creates the root;
 * otherwise a press left open by one test could reach the next.
 */
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetCamera.h"
#include "engine/ui/WidgetRoot.h"
#include "engine/ui/TouchBox.h"

// A UI on a 640 x 960 screen whose root maps one virtual unit to one pixel: virtual
// (0, 0) is the screen centre, +x right and +y up.
struct UiTestScene {
  static constexpr int kLayer = 5;

  engine::Scene scene{7};
  engine::WidgetRoot::Parts parts;
  engine::WidgetRoot* root = nullptr;

  UiTestScene() {
    engine::Screen::SetSize(640, 960);
    engine::Input::Reset();
    engine::WidgetCamera::ResetTouch();
    parts = engine::WidgetRoot::CreateWithCamera(scene, "WidgetRoot", kLayer, 1.0f);
    root = parts.rootObject->AddComponent<engine::WidgetRoot>();
    // Equal to the screen height set above, which gives the one unit per pixel that ScreenPoint
    // relies on; changing either number alone breaks that mapping.
    root->manualHeight = 960;
    root->UpdateScale();
  }

  engine::Camera& camera() { return *parts.cameraObject->GetComponent<engine::Camera>(); }

  engine::GameObject& Add(const char* name, engine::Vector3 localPosition, engine::Transform* parent = nullptr) {
    // With a null parent the object hangs directly under the root.
    engine::GameObject& object = scene.CreateGameObject(name, parent ? parent : &parts.rootObject->transform());
    object.layer = kLayer;
    object.transform().localPosition = localPosition;
    return object;
  }

  engine::TouchBox& AddBox(const char* name, engine::Vector3 localPosition, engine::Vector3 size,
                             engine::Transform* parent = nullptr) {
    auto* box = Add(name, localPosition, parent).AddComponent<engine::TouchBox>();
    box->size = size;
    return *box;
  }

  // Virtual units to screen pixels for this root.
  static engine::Vector2 ScreenPoint(float x, float y) { return {320.0f + x, 480.0f + y}; }

  // Hands the event straight to the widget camera as pointer 0, without going through Input or a
  // frame step.
  void Pointer(engine::PointerEvent::Phase phase, engine::Vector2 position) {
    engine::WidgetCamera::ProcessPointer(scene, engine::PointerEvent{phase, 0, position});
  }
  void Step(float dt = 1.0f / 60.0f) { engine::FrameLoop::Step(scene, dt); }
};
