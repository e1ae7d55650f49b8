#include "shell/BannerSettings.h"


#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/SafeFile.h"
#include "engine/device/UrlOpener.h"

namespace {

constexpr const char* kFileName = "deploy.json";
// A deployment file is a few hundred bytes; anything near this is no settings file.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

using Check = bool (*)(const std::string&);

bool IsUnitId(const std::string& text) { return !text.empty(); }
bool IsWebAddress(const std::string& text) { return engine::UrlOpener::IsAllowed(text); }

// A picture under the asset folder (no way out of it) or a web address.
bool IsPictureSource(const std::string& text) {
  if (IsWebAddress(text)) return true;
  std::filesystem::path path(text);
  if (text.empty() || path.is_absolute()) return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

void ReadField(const nlohmann::json& settings, const char* field, Check usable, const char* expected,
               const std::filesystem::path& file, std::string& value) {
  auto found = settings.find(field);
  if (found == settings.end()) return;
  if (found->is_string() && usable(found->get<std::string>())) {
    value = found->get<std::string>();
    return;
  }
  engine::Console::Error(std::string("banner: \"") + field + "\" in " + file.string() + " is not " + expected +
                         "; using " + value);
}

}  // namespace

BannerSettings BannerSettings::Read() { return ReadFile(engine::Application::configPath() / kFileName); }

BannerSettings BannerSettings::ReadFile(const std::filesystem::path& file) {
  BannerSettings banner;
  engine::SafeFile::ReadResult read = engine::SafeFile::Read(file, kMaxFileBytes);
  if (!read.bytes) {
    engine::Console::Warning("banner: cannot read " + file.string() + (read.error.empty() ? "" : " (" + read.error + ")") +
                             "; the banner uses its defaults");
    return banner;
  }
  nlohmann::json settings = nlohmann::json::parse(*read.bytes, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    engine::Console::Error("banner: " + file.string() + " is not a JSON object; the banner uses its defaults");
    return banner;
  }
  ReadField(settings, "bannerTestUnitId", IsUnitId, "a unit identifier", file, banner.testUnitId);
  ReadField(settings, "bannerUnitId", IsUnitId, "a unit identifier", file, banner.unitId);
  ReadField(settings, "bannerIosUnitId", IsUnitId, "a unit identifier", file, banner.iosUnitId);
  ReadField(settings, "houseBannerPicture", IsPictureSource,
            "a picture under the asset folder or an http or https address", file, banner.housePicture);
  ReadField(settings, "houseBannerUrl", IsWebAddress, "an http or https address", file, banner.houseUrl);
  return banner;
}
