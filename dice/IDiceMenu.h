#pragma once

// The options menu as the table controller sees it: start-up options, the two sensor
// thresholds and the frame-rate option.
class IDiceMenu {
 public:
  virtual ~IDiceMenu() = default;
  virtual void GameStart() = 0;
  virtual void Open() = 0;
  virtual bool IsMotionSensor(float value) = 0;
  virtual bool IsAccelSensor(float value) = 0;
  virtual bool IsFpsEnable() const { return false; }
};
