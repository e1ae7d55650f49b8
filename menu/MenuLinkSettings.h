#pragma once

#include <filesystem>
#include <string>

// Where the menu's share and credit links go, deployment settings of config/deploy.json:
// "twitterHost" and "lineHost" (host names; the links are https) and "creditUrl" (an http
// or https address). A field that is missing keeps its default; one that is not usable is
// reported with the file and field and keeps its default too.
struct MenuLinkSettings {
  static constexpr const char* kFileName = "deploy.json";

  std::string twitterHost = "twitter.com";
  std::string lineHost = "line.me";
  std::string creditUrl = "https://example.com/dice-table/credits/";

  // The settings of the configuration folder.
  static MenuLinkSettings Read();
  static MenuLinkSettings ReadFile(const std::filesystem::path& file);
  // A host name: letters, digits, '-' and '.', optionally ":port".
  static bool IsHostName(const std::string& text);
};
