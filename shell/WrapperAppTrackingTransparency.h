#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Orin {

// The tracking-authorization request. This platform has no such authorization: the status
// reads "Not ATT Platform" and a request changes nothing. Requests are counted, so that a
// run can show when the app would have asked.
class WrapperAppTrackingTransparency : public engine::Component {
 public:
  static std::string GetStatusString() { return "Not ATT Platform"; }
  void RequestAuthorization() { ++requestCount_; }
  int requestCount() const { return requestCount_; }

 private:
  int requestCount_ = 0;
};

}  // namespace Orin
