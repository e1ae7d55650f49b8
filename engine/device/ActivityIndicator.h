#pragma once

namespace engine {

// The platform's busy indicator: a small spinner over everything at the centre of the
// screen while it runs (where it shows: ActivityIndicatorView). Starting and stopping are not counted: one
// Stop ends any number of Starts.
class ActivityIndicator {
 public:
  enum class Style { Large, Small };

  static void SetStyle(Style style);
  static Style style();
  static void Start();
  static void Stop();
  static bool isRunning();
};

}  // namespace engine
