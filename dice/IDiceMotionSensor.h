#pragma once

// The camera brightness sensor as the table controller sees it.
class IDiceMotionSensor {
 public:
  virtual ~IDiceMotionSensor() = default;
  // A new camera frame of the same size as the last one has been sampled.
  virtual bool CheckReady() = 0;
  // Share of pixels whose brightness changed since the reference frame.
  virtual float GetLastDiffPer() = 0;
  // The current samples become the reference for the next frame.
  virtual void LastCheck() = 0;
};
