#pragma once

#include <map>
#include <vector>

#include "tools/bake/DieModel.h"
#include "tools/bake/FaceTextureBaker.h"
#include "tools/bake/Looks.h"
#include "tools/bake/Sprite.h"

// The die pictures of the atlas: a lit icon for every catalog entry, named by the
// catalog's icon name (kind, finish, colour and marking joined: d6diawhitedots), and a
// blank white outline per kind for the history (d20normalwhitenone), which the history
// tints with the die's colour.
class DieIcons {
 public:
  static constexpr int kIconSize = 88;
  static constexpr int kOutlineSize = 76;

  // `marks` holds the face marks (white coverage) of every marking of the model's kind,
  // painted by `faces`.
  static void Draw(const DieModel& model, const FaceTextureBaker& faces, const std::map<Marking, Canvas>& marks,
                   std::vector<Sprite>& sprites);
};
