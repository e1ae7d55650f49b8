/*
 * Fills a BannerSettings that starts with its defaults, letting the JSON file replace them field
 * by field. A file that cannot be read gives a warning and one that is not an object gives an
 * error; both return the defaults untouched. Otherwise each field goes through ReadText with a
 * check of its own and the wording that describes a usable value.
 */
#include "shell/BannerSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/JsonSettingsFile.h"
#include "engine/device/UrlOpener.h"

namespace {

constexpr const char* kFileName = "deploy.json";
constexpr const char* kReader = "banner";

// Only an empty identifier is refused; its form is not checked.
bool IsUnitId(const std::string& text) { return !text.empty(); }
bool IsWebAddress(const std::string& text) { return engine::UrlOpener::IsAllowed(text); }

// A picture under the asset folder (no way out of it) or a web address.
bool IsPictureSource(const std::string& text) {
  // Addresses are accepted first, so the path rules below apply only to other texts.
  if (IsWebAddress(text)) return true;
  std::filesystem::path path(text);
  if (text.empty() || path.is_absolute()) return false;
  // Whole path parts are compared, not the text: "Boot/../a.png" is refused, while "Boot/a..b.png"
  // passes.
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

BannerSettings BannerSettings::Read() { return ReadFile(engine::Application::configPath() / kFileName); }

BannerSettings BannerSettings::ReadFile(const std::filesystem::path& file) {
  BannerSettings banner;
  engine::JsonSettingsFile::Opened opened = engine::JsonSettingsFile::Open(file);
  if (!opened.read) {
    engine::Console::Warning("banner: cannot read " + file.string() +
                             (opened.error.empty() ? "" : " (" + opened.error + ")") + "; the banner uses its defaults");
    return banner;
  }
  if (!opened.object) {
    engine::Console::Error("banner: " + file.string() + " is not a JSON object; the banner uses its defaults");
    return banner;
  }
  // Binds what all fields share; value already holds the default when it is passed in.
  auto read = [&](const char* field, engine::JsonSettingsFile::Check usable, const char* expected, std::string& value) {
    engine::JsonSettingsFile::ReadText(*opened.object, field, usable, expected, file, kReader, value);
  };
  read("bannerTestUnitId", IsUnitId, "a unit identifier", banner.testUnitId);
  read("bannerUnitId", IsUnitId, "a unit identifier", banner.unitId);
  read("bannerIosUnitId", IsUnitId, "a unit identifier", banner.iosUnitId);
  read("houseBannerPicture", IsPictureSource, "a picture under the asset folder or an http or https address",
       banner.housePicture);
  read("houseBannerUrl", IsWebAddress, "an http or https address", banner.houseUrl);
  return banner;
}
