/*
 * Loads the link settings from a JSON file over built-in defaults, so callers get a complete set
 * even when the file is absent or malformed. ReadFile parses the file and passes each field with
 * its check to ReadField, which replaces a default only when the check passes. Nothing is cached,
 * so each Read opens the file again.
 */
#include "menu/MenuLinkSettings.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/device/UrlOpener.h"

namespace {

using Check = bool (*)(const std::string&);

void ReadField(const nlohmann::json& settings, const char* field, Check usable, const char* expected,
               const std::filesystem::path& file, std::string& value) {
  auto found = settings.find(field);
  if (found == settings.end()) return;
  // The type is tested first, because get would throw on a number or an object.
  if (found->is_string() && usable(found->get<std::string>())) {
    value = found->get<std::string>();
    return;
  }
  engine::Console::Error(std::string("menu links: \"") + field + "\" in " + file.string() + " is not " + expected +
                         "; using " + value);
}

bool IsWebAddress(const std::string& text) { return engine::UrlOpener::IsAllowed(text); }

}  // namespace

// Splits at the first colon, then checks both parts. "host:8080" passes; "host:" fails for its
// empty port, and "host/path" for the slash.
bool MenuLinkSettings::IsHostName(const std::string& text) {
  std::string_view host(text);
  if (std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    host = host.substr(0, colon);
  }
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
}

MenuLinkSettings MenuLinkSettings::Read() { return ReadFile(engine::Application::configPath() / kFileName); }

MenuLinkSettings MenuLinkSettings::ReadFile(const std::filesystem::path& file) {
  MenuLinkSettings links;
  std::ifstream in(file);
  if (!in) {
    engine::Console::Warning("menu links: cannot read " + file.string() + "; the share and credit links use their defaults");
    return links;
  }
  // With exceptions turned off by the last argument, malformed text yields a discarded value,
  // which the next line tests.
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    engine::Console::Error("menu links: " + file.string() + " is not a JSON object; the share and credit links use their defaults");
    return links;
  }
  ReadField(settings, "twitterHost", IsHostName, "a host name", file, links.twitterHost);
  ReadField(settings, "lineHost", IsHostName, "a host name", file, links.lineHost);
  ReadField(settings, "creditUrl", IsWebAddress, "an http or https address", file, links.creditUrl);
  return links;
}
