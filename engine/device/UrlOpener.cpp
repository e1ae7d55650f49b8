/*
 * Checks and records each requested address, then passes the allowed ones to UrlLauncher if
 * launching is switched on. The record and the switch share one state object, which Reset puts
 * back to its defaults after waiting for the openers still running.
 */
#include "engine/device/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Console.h"
#include "engine/device/UrlLauncher.h"

namespace engine {
namespace {

struct OpenerState {
  std::deque<UrlOpener::Request> requests;
  bool launching = false;
};

OpenerState& State() {
  static OpenerState state;
  return state;
}

// The prefix must be given in lower case, since only the text's characters are lowered. The cast
// keeps bytes above 0x7f from reaching tolower as negative values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char expected, char c) { return std::tolower(static_cast<unsigned char>(c)) == expected; });
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  std::size_t schemeEnd = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeEnd = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeEnd = 7;
  } else {
    return false;
  }
  if (url.size() == schemeEnd || url[schemeEnd] == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

bool UrlOpener::OpenURL(std::string_view url) {
  OpenerState& state = State();
  // Each request also reaps the openers that have finished, without waiting for the others.
  UrlLauncher::Collect(false);
  bool allowed = IsAllowed(url);
  // Dropping the oldest entry before adding keeps the record at kRecordedRequests at most.
  if (state.requests.size() == kRecordedRequests) state.requests.pop_front();
  state.requests.push_back({std::string(url), allowed});
  if (!allowed) {
    Console::Warning("open URL: only http and https addresses without blanks are opened; refused '" + std::string(url) + "'");
    return false;
  }
  return !state.launching || UrlLauncher::Launch(state.requests.back().url);
}

const std::deque<UrlOpener::Request>& UrlOpener::requests() { return State().requests; }

void UrlOpener::SetLaunching(bool launch) { State().launching = launch; }

void UrlOpener::Reset() {
  UrlLauncher::Collect(true);
  State() = OpenerState{};
}

std::string UrlOpener::EscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  // Three characters per byte is the worst case, so the string never has to grow in the loop.
  escaped.reserve(text.size() * 3);
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
      escaped.push_back(c);
    } else {
      escaped.push_back('%');
      // The high half of the byte comes first: a space, 0x20, gives digits 2 and 0, so "%20".
      escaped.push_back(kHex[byte >> 4]);
      escaped.push_back(kHex[byte & 0x0f]);
    }
  }
  return escaped;
}

}  // namespace engine
