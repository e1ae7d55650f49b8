#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace engine {

// Opens a web address in the user's browser (or the app that handles it). Only http and
// https addresses are opened, and never through a shell: the desktop's opener is started
// with the address as its one argument. Runs that launch nothing (headless, tests) still
// record every request, so what would have opened can be checked.
class UrlOpener {
 public:
  static constexpr const char* kOpener = "xdg-open";

  struct Request {
    std::string url;
    bool allowed = false;  // an http or https address without blanks or control characters
  };

  // False when the address is refused or the opener cannot be started.
  static bool OpenURL(std::string_view url);
  static bool IsAllowed(std::string_view url);
  // The last kRecordedRequests requests since the last Reset, oldest first: a long run does
  // not grow with its record.
  static constexpr std::size_t kRecordedRequests = 1000;
  static const std::deque<Request>& requests();
  // Whether requests start the opener (window runs) or are only recorded.
  static void SetLaunching(bool launch);
  static void Reset();

  // Percent-encoding of UTF-8 text for a query component: letters, digits and "-._~"
  // stay, every other byte becomes %XX (upper-case hex).
  static std::string EscapeURL(std::string_view text);
};

}  // namespace engine
