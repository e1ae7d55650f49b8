#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Time;

// Timers that call a component's method by name after a delay, once or repeatedly.
// They run on scene time, after the per-frame updates.
class TimerScheduler {
 public:
  explicit TimerScheduler(const Time& time) : time_(time) {}

  void Invoke(Component& owner, std::string_view method, float delay);
  void InvokeEvery(Component& owner, std::string_view method, float delay, float rate);
  void Cancel(const Component& owner, std::string_view method);
  void CancelAll(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view method) const;
  void RunDue();

 private:
  struct Timer {
    Component* owner;
    std::string method;
    double due;
    float rate;  // 0 for a timer that fires once
    bool cancelled;
  };
  void Add(Component& owner, std::string_view method, float delay, float rate);

  const Time& time_;
  std::vector<Timer> timers_;
};

}  // namespace engine
