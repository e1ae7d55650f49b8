#pragma once

// The virtual 2D screen the layout works in (the camera manager's current size), as the
// banner and the safe-area offsets read it.
class IOrinVirtualScreen {
 public:
  virtual ~IOrinVirtualScreen() = default;
  virtual int CurrentWidth() const = 0;
  virtual int CurrentHeight() const = 0;
};
