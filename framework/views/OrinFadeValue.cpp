/*
 * Steps a value along a straight line: after Init(0.2, 1, 0) a delta of 0.05 gives t = 0.25 and
 * the value 0.75.
 */
#include "framework/views/OrinFadeValue.h"

#include <algorithm>

#include "engine/core/Scene.h"

void OrinFadeValue::Init(float fadeTime, float begin, float end) {
  time = fadeTime;
  timeCurrent = 0.0f;
  valueBegin = begin;
  valueEnd = end;
  valueCurrent = begin;
}

void OrinFadeValue::IncTime() {
  const engine::Scene* scene = engine::Scene::current();
  IncTime(scene ? scene->time().deltaTime() : 0.0f);
}

void OrinFadeValue::IncTime(float deltaTime) {
  // This also keeps a fade of time 0 from reaching the division below.
  if (timeCurrent >= time) return;
  // Capping at `time` makes the two equal at the end, which is what IsEnd tests.
  timeCurrent = std::min(timeCurrent + deltaTime, time);
  const float t = std::clamp(timeCurrent / time, 0.0f, 1.0f);
  valueCurrent = valueBegin + (valueEnd - valueBegin) * t;
}
