#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Camera;
class GameObject;
class Scene;

// The top of a UI tree: it scales its object so that one virtual unit of the widgets
// below maps to the right number of world units for a UI camera whose orthographic size
// is `orthographicSize`. With a fixed size the virtual height is `manualHeight` whatever
// the screen; pixel-perfect makes one unit one screen pixel.
class WidgetRoot : public Component {
 public:
  enum class Scaling { PixelPerfect, FixedSize };

  Scaling scalingStyle = Scaling::FixedSize;
  int manualHeight = 960;
  float orthographicSize = 1.0f;

  int activeHeight() const;
  // Every frame: applies the scale for the active height.
  virtual void UpdateScale();

  // Roots known to the toolkit: those on active objects, and bare ones registered by hand.
  static const std::vector<WidgetRoot*>& list();
  static void Register(WidgetRoot* root);
  static void Unregister(WidgetRoot* root);

  // The standard arrangement of a UI: an orthographic camera looking along +z on `layer`
  // and, beside it, a mirror holder (x scale -1, so that +x reads rightwards for a camera
  // looking along +z while smaller z stays nearer) carrying the root object. Returns the
  // root; its camera is the one named "<name>Camera".
  struct Parts {
    GameObject* cameraObject;
    GameObject* rootObject;
  };
  static Parts CreateWithCamera(Scene& scene, const char* name, int layer, float orthographicSize);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { UpdateScale(); }
};

}  // namespace engine
