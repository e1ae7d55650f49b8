#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// A component of which one instance serves the whole run, made on first use when the scene
// holds none. T derives from MonoSingleton<T>.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  static constexpr const char* STR_TempInstanceOf = "Temp Instance of ";
  static constexpr const char* STR_ProblemDuringTheCreationOf = "Problem during the creation of {0}";

  // The bound instance; the first access binds the scene's active one or creates one on an
  // object named "Temp Instance of T".
  static T& instance() {
    if (T* bound = m_Instance.get()) return *bound;
    engine::Scene* scene = engine::Scene::current();
    T* found = scene ? scene->FindObjectOfType<T>() : nullptr;
    if (!found && scene) found = scene->CreateGameObject(STR_TempInstanceOf + TypeName()).template AddComponent<T>();
    if (!found) {
      std::string problem = "Problem during the creation of " + TypeName();
      engine::Console::Error(problem);
      throw std::runtime_error(problem);
    }
    m_Instance = found;
    found->Init();
    return *found;
  }

  // Called once when an instance is bound through instance().
  virtual void Init() {}

 protected:
  // The generic creation step; a subclass may replace it.
  void Awake() override {
    if (!m_Instance) {
      m_Instance = static_cast<T*>(this);
      Init();
    }
    engine::Console::Log("Awaking: " + gameObject().name);
  }

  static void Unbind() { m_Instance = nullptr; }

  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
  }

 private:
  static inline engine::Ref<T> m_Instance;
};
