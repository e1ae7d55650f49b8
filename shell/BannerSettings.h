#pragma once

#include <filesystem>
#include <string>

// The banner's deployment settings, from config/deploy.json: the three banner unit
// identifiers ("bannerTestUnitId" for debug builds, "bannerUnitId" for release builds,
// "bannerIosUnitId" for the other mobile platform, not used here) and the house banner
// ("houseBannerPicture": a file under the asset folder or an http or https address;
// "houseBannerUrl": the http or https address a tap opens). A field that is missing keeps
// its default; one that is not usable is reported with the file and field and keeps its
// default too.
struct BannerSettings {
  std::string testUnitId = "house-banner-test";
  std::string unitId = "house-banner";
  std::string iosUnitId = "house-banner-ios";
  std::string housePicture = "Boot/MyAd.png";
  std::string houseUrl = "https://example.com/dice-table/";

  static BannerSettings Read();
  static BannerSettings ReadFile(const std::filesystem::path& file);
};
