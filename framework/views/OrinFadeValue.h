#pragma once

// A value moving linearly from a start to an end value over a time, advanced by the scene's
// frame delta. A fresh value (all zero) counts as ended, as does one of time 0, which keeps
// its start value.
class OrinFadeValue {
 public:
  void Init(float time, float valueBegin, float valueEnd);
  // Adds the current scene's frame delta, up to the end of the fade.
  void IncTime();
  void IncTime(float deltaTime);
  bool IsEnd() const { return time <= timeCurrent; }
  float GetValue() const { return valueCurrent; }

 private:
  float time = 0.0f;
  float timeCurrent = 0.0f;
  float valueBegin = 0.0f;
  float valueEnd = 0.0f;
  float valueCurrent = 0.0f;
};
