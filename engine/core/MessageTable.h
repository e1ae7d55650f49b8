#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Console.h"

namespace engine {

class Component;

// The methods a component class answers by name: named messages and timer callbacks.
// Each class fills its table once, in one static BindMessages function beside its
// definition, so what can be called by name is read at a glance:
//
//   class DiceMain : public engine::Component {
//    public:
//     ENGINE_MESSAGES(DiceMain)
//     ...
//   };
//   void DiceMain::BindMessages(engine::MessageTable& table) {
//     table.Bind("OnPushRollBtn", &DiceMain::OnPushRollBtn);
//   }
class MessageTable {
 public:
  using Handler = std::function<void(Component&, const std::any*)>;

  template <class T>
  void Bind(std::string name, void (T::*method)()) {
    handlers_[std::move(name)] = [method](Component& target, const std::any*) { (static_cast<T&>(target).*method)(); };
  }

  template <class T, class Argument>
  void Bind(std::string name, void (T::*method)(Argument)) {
    using Value = std::remove_cvref_t<Argument>;
    // The argument is found by its type's identity. A pointer to a class that is only
    // declared where the handler is bound has an identity of its own in that file under
    // libc++ (the browser's library compares identities, not names), and the sender's
    // argument would never match it.
    if constexpr (std::is_pointer_v<Value> && std::is_class_v<std::remove_pointer_t<Value>>) {
      static_assert(sizeof(std::remove_pointer_t<Value>) > 0, "include the argument's class where the message is bound");
    }
    handlers_[name] = [method, name](Component& target, const std::any* argument) {
      const Value* value = argument ? std::any_cast<Value>(argument) : nullptr;
      if (!value) {
        Console::Report(LogLevel::Error, "Message " + name + " needs an argument of its handler's type.");
        return;
      }
      (static_cast<T&>(target).*method)(*value);
    };
  }

  const Handler* Find(std::string_view name) const {
    auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : &found->second;
  }

  // The table of class T, built once from T::BindMessages.
  template <class T>
  static const MessageTable& Of() {
    static const MessageTable table = [] {
      MessageTable built;
      T::BindMessages(built);
      return built;
    }();
    return table;
  }

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace engine

// Declares the class's message registration; place it in a public section of the class.
#define ENGINE_MESSAGES(Class)                                      \
  static void BindMessages(::engine::MessageTable& table);          \
  const ::engine::MessageTable& messages() const override {         \
    return ::engine::MessageTable::Of<Class>();                     \
  }
