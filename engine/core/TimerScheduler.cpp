/*
 * Keeps timers in one list and fires the due ones by looking up the owner's handler by method
 * name. Cancelling only marks an entry; RunDue drops marked entries after its loop, so callbacks
 * can add or cancel timers while the list is being walked.
 */
#include "engine/core/TimerScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"

namespace engine {

void TimerScheduler::Add(Component& owner, std::string_view method, float delay, float rate) {
  // Rejects an unknown name when the timer is set; RunDue looks the handler up again when it
  // fires.
  if (!owner.messages().Find(method)) {
    Console::Report(LogLevel::Error, "Trying to invoke method " + std::string(method) + " that has no handler.");
    return;
  }
  // A negative delay counts as zero, making the timer due at the current scene time.
  timers_.push_back(Timer{&owner, std::string(method), time_.timeAsDouble() + std::max(delay, 0.0f), rate, false});
}

void TimerScheduler::Invoke(Component& owner, std::string_view method, float delay) { Add(owner, method, delay, 0.0f); }

void TimerScheduler::InvokeEvery(Component& owner, std::string_view method, float delay, float rate) {
  // A rate of zero marks a one-shot timer in RunDue, so it cannot stand for a repeat.
  if (rate <= 0.0f) {
    Console::Report(LogLevel::Error, "InvokeEvery needs a repeat rate greater than zero.");
    return;
  }
  Add(owner, method, delay, rate);
}

void TimerScheduler::Cancel(const Component& owner, std::string_view method) {
  for (Timer& timer : timers_) {
    // Marks every timer of this owner and method, as the same pair may have been added more than
    // once.
    if (timer.owner == &owner && timer.method == method) timer.cancelled = true;
  }
}

void TimerScheduler::CancelAll(const Component& owner) {
  for (Timer& timer : timers_) {
    if (timer.owner == &owner) timer.cancelled = true;
  }
}

bool TimerScheduler::IsInvoking(const Component& owner, std::string_view method) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
    return !timer.cancelled && timer.owner == &owner && timer.method == method;
  });
}

void TimerScheduler::RunDue() {
  double now = time_.timeAsDouble() + 1e-6;  // same tolerance as task waits
  // Timers added by a callback wait for a later pass; a repeating timer fires once per pass.
  std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (timers_[i].cancelled || timers_[i].due > now) continue;
    // Owner and method are copied because the callback may add timers and reallocate the list. The
    // entry is also rescheduled or marked before the call, so a callback that cancels its own
    // repeating timer is not overruled afterwards.
    Component* owner = timers_[i].owner;
    std::string method = timers_[i].method;
    if (timers_[i].rate > 0.0f) {
      timers_[i].due += timers_[i].rate;
      // Skips missed repeats instead of catching up: with rate 0.5, due 1.0 and now 2.2, due first
      // becomes 1.5, is still late, and moves to 2.7.
      if (timers_[i].due <= now) timers_[i].due = now + timers_[i].rate;
    } else {
      timers_[i].cancelled = true;
    }
    if (const MessageTable::Handler* handler = owner->messages().Find(method)) (*handler)(*owner, nullptr);
  }
  std::erase_if(timers_, [](const Timer& timer) { return timer.cancelled; });
}

}  // namespace engine
