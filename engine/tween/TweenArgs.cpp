/*
 * Stores and looks up tween parameters by lower-cased name. The getters go through Find and treat
 * a value of the wrong type like a missing one, giving the fallback or nullopt, so a mistyped
 * parameter raises no error.
 */
#include "engine/tween/TweenArgs.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Taking the character as unsigned char matters because tolower is undefined for negative values
  // other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

TweenArgs& TweenArgs::Set(std::string_view name, Value value) {
  // Setting a name again replaces its value, so "Time" and "time" share one entry and the last one
  // wins.
  values_[Lower(name)] = std::move(value);
  return *this;
}

const TweenArgs::Value* TweenArgs::Find(std::string_view name) const {
  auto found = values_.find(Lower(name));
  return found == values_.end() ? nullptr : &found->second;
}

bool TweenArgs::Has(std::string_view name) const { return Find(name) != nullptr; }

std::optional<float> TweenArgs::GetFloat(std::string_view name) const {
  const Value* value = Find(name);
  if (!value) return std::nullopt;
  if (const float* number = std::get_if<float>(value)) return *number;
  return std::nullopt;
}

float TweenArgs::GetFloat(std::string_view name, float fallback) const { return GetFloat(name).value_or(fallback); }

// Only a stored bool counts; a number such as 1 gives the fallback.
bool TweenArgs::GetBool(std::string_view name, bool fallback) const {
  const Value* value = Find(name);
  if (const bool* flag = value ? std::get_if<bool>(value) : nullptr) return *flag;
  return fallback;
}

std::string TweenArgs::GetString(std::string_view name, std::string fallback) const {
  const Value* value = Find(name);
  if (const std::string* text = value ? std::get_if<std::string>(value) : nullptr) return *text;
  return fallback;
}

// Accepts the enum value or its name. Easing::FromName matches case exactly, so "easeoutback"
// gives the fallback, unlike loop names.
EaseType TweenArgs::GetEase(EaseType fallback) const {
  const Value* value = Find("easetype");
  if (!value) return fallback;
  if (const EaseType* ease = std::get_if<EaseType>(value)) return *ease;
  if (const std::string* name = std::get_if<std::string>(value)) return Easing::FromName(*name).value_or(fallback);
  return fallback;
}

LoopType TweenArgs::GetLoop(LoopType fallback) const {
  const Value* value = Find("looptype");
  if (!value) return fallback;
  if (const LoopType* loop = std::get_if<LoopType>(value)) return *loop;
  if (const std::string* name = std::get_if<std::string>(value)) return LoopFromName(*name).value_or(fallback);
  return fallback;
}

// Compares in lower case, so "pingPong" and "PINGPONG" both match.
std::optional<LoopType> TweenArgs::LoopFromName(std::string_view name) {
  std::string lower = Lower(name);
  if (lower == "none") return LoopType::None;
  if (lower == "loop") return LoopType::Loop;
  if (lower == "pingpong") return LoopType::PingPong;
  return std::nullopt;
}

}  // namespace engine
