/*
 * Routes the OnClick message to the linked banner's Click, and ignores it while no banner is
 * linked.
 */
#include "engine/ads/BannerTap.h"

#include "engine/ads/BannerView.h"

namespace engine::ads {

void BannerTap::BindMessages(MessageTable& table) { table.Bind("OnClick", &BannerTap::OnClick); }

void BannerTap::OnClick() {
  if (banner) banner->Click();
}

}  // namespace engine::ads
