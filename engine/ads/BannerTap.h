#pragma once

#include "engine/core/Component.h"

namespace engine::ads {

class BannerView;

// Hands a tap on the banner's picture to its banner.
class BannerTap : public Component {
 public:
  ENGINE_MESSAGES(BannerTap)

  BannerView* banner = nullptr;

  void OnClick();
};

}  // namespace engine::ads
