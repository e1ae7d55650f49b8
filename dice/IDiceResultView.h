#pragma once

// The result view as the table controller sees it: the pop-up with the total.
class IDiceResultView {
 public:
  virtual ~IDiceResultView() = default;
  virtual void StartResultView() = 0;
  virtual void EndView() = 0;
  // The view's object is shown (the total refresh runs only then).
  virtual bool IsViewActive() const = 0;
};
