#pragma once

namespace engine {
struct Rect;
}

// The virtual 2D screen for one screen aspect ratio: the aspect actually used (clamped
// to the allowed range), the virtual size and the margins of pillar or letter boxes.
struct OrinScreenLayout {
  float currentAspectRatio = 0.0f;
  int currentHeight = 0;
  int currentWidth = 0;
  float marginX = 0.0f;  // each side, in normalised screen units
  float marginY = 0.0f;  // top and bottom each

  // `screenAspect` = width / height; `defaultAspect`, `wideAspect`, `narrowAspect` are
  // ratios; `defaultHeight` the virtual height at the default aspect.
  static OrinScreenLayout Compute(float screenAspect, float defaultAspect, float wideAspect, float narrowAspect,
                                  int defaultHeight);
  // The screen's width / height; a screen without a size yet counts as square.
  static float ScreenAspect();
  // (marginX, bottom, 1 - 2 marginX, 1 - 2 marginY): the viewport inside the bars.
  engine::Rect viewport(float bottom) const;

  // The layout for the current screen from a layout component's aspect settings, written
  // back into its screen and current-size fields.
  template <class Owner>
  static OrinScreenLayout ApplyTo(Owner& owner) {
    owner.screenAspectRatio = ScreenAspect();
    OrinScreenLayout layout =
        Compute(owner.screenAspectRatio, Owner::CalcAspectRatio(owner.defaultAspect),
                Owner::CalcAspectRatio(owner.wideAspect), Owner::CalcAspectRatio(owner.nallowAspect), owner.defaultHeight);
    owner.currentAspectRatio = layout.currentAspectRatio;
    owner.currentHeight = layout.currentHeight;
    owner.currentWidth = layout.currentWidth;
    return layout;
  }
};
