#pragma once

// The bookmark button as the table controller sees it.
class IDiceFavorite {
 public:
  virtual ~IDiceFavorite() = default;
  // Shows whether the table's set is bookmarked.
  virtual void UpdateSprite() = 0;
};
