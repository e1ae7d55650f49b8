/*
 * Defines the parameter table that tweens are started with. Hash takes name/value pairs, AddPairs
 * peels them off one pair at a time, and ToValue turns each value into one of the types the
 * variant holds before Set stores it.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/tween/Easing.h"

namespace engine {

enum class LoopType { None, Loop, PingPong };

// A tween's table of named parameters, built as a list of name/value pairs:
//   TweenArgs::Hash("x", 1.0f, "time", 0.2f, "easetype", EaseType::EaseOutBack, "islocal", true)
// Names are case-insensitive. Ease and loop types may also be given by name
// ("easeOutBack", "pingPong").
class TweenArgs {
 public:
  using Value = std::variant<float, bool, std::string, EaseType, LoopType>;

  template <class... Rest>
  static TweenArgs Hash(Rest&&... rest) {
    // Stops an odd argument list at compile time with a readable message.
    static_assert(sizeof...(Rest) % 2 == 0, "tween parameters come in name/value pairs");
    TweenArgs args;
    args.AddPairs(std::forward<Rest>(rest)...);
    return args;
  }

  TweenArgs& Set(std::string_view name, Value value);
  bool Has(std::string_view name) const;

  std::optional<float> GetFloat(std::string_view name) const;
  float GetFloat(std::string_view name, float fallback) const;
  bool GetBool(std::string_view name, bool fallback) const;
  std::string GetString(std::string_view name, std::string fallback = {}) const;
  EaseType GetEase(EaseType fallback) const;
  LoopType GetLoop(LoopType fallback) const;

  static std::optional<LoopType> LoopFromName(std::string_view name);

 private:
  // Ends the recursion of the template below once no pairs are left.
  void AddPairs() {}
  template <class V, class... Rest>
  void AddPairs(std::string_view name, V&& value, Rest&&... rest) {
    Set(name, ToValue(std::forward<V>(value)));
    AddPairs(std::forward<Rest>(rest)...);
  }
  template <class V>
  static Value ToValue(V&& value) {
    using Plain = std::remove_cvref_t<V>;
    // bool has to be caught before the arithmetic branch, since it is an arithmetic type too and
    // would be stored as 1.0, which GetBool does not accept.
    if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, EaseType> || std::is_same_v<Plain, LoopType>) {
      return Value(value);
    } else if constexpr (std::is_arithmetic_v<Plain>) {
      // Integers and doubles become float, the one number type GetFloat looks for: "time", 2 is
      // stored as 2.0f.
      return Value(static_cast<float>(value));
    } else {
      return Value(std::string(std::forward<V>(value)));
    }
  }
  const Value* Find(std::string_view name) const;

  // Keys are in lower case; Set and Find both convert the name first.
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
