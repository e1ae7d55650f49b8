/*
 * Loads the hosts and the address used by the menu's links from a JSON file. Reading starts from
 * an object holding the defaults and passes each text field through its own check, so the result
 * is usable whatever state the file is in. A file that cannot be opened gives a warning, while one
 * that is not a JSON object gives an error.
 */
#include "menu/MenuLinkSettings.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/JsonSettingsFile.h"
#include "engine/device/UrlOpener.h"

namespace {

constexpr const char* kReader = "menu links";

bool IsWebAddress(const std::string& text) { return engine::UrlOpener::IsAllowed(text); }

}  // namespace

// Splits at the first colon, so "localhost:8080" is checked as host "localhost" and port "8080",
// while "a:80:1" fails because its port part "80:1" holds a colon.
bool MenuLinkSettings::IsHostName(const std::string& text) {
  std::string_view host(text);
  if (std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    std::string_view port = host.substr(colon + 1);
    // A colon must be followed by one to five digits; "line.me:" is refused.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    host = host.substr(0, colon);
  }
  // Tested after the port is cut off, so ":80" is refused for its empty host.
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
}

MenuLinkSettings MenuLinkSettings::Read() { return ReadFile(engine::Application::configPath() / kFileName); }

MenuLinkSettings MenuLinkSettings::ReadFile(const std::filesystem::path& file) {
  MenuLinkSettings links;
  engine::JsonSettingsFile::Opened opened = engine::JsonSettingsFile::Open(file);
  if (!opened.read) {
    engine::Console::Warning("menu links: cannot read " + file.string() + "; the share and credit links use their defaults");
    return links;
  }
  if (!opened.object) {
    engine::Console::Error("menu links: " + file.string() + " is not a JSON object; the share and credit links use their defaults");
    return links;
  }
  // The reference points into opened, which must outlive the three reads below.
  const nlohmann::json& settings = *opened.object;
  engine::JsonSettingsFile::ReadText(settings, "twitterHost", IsHostName, "a host name", file, kReader, links.twitterHost);
  engine::JsonSettingsFile::ReadText(settings, "lineHost", IsHostName, "a host name", file, kReader, links.lineHost);
  engine::JsonSettingsFile::ReadText(settings, "creditUrl", IsWebAddress, "an http or https address", file, kReader,
                                     links.creditUrl);
  return links;
}
