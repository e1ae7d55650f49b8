#pragma once

class OutputTree;

// The table's cloth: a tileable texture of fine fibres in the felt's colour
// ("Textures/felt") and its material ("Materials/felt", matte, darkening a little towards
// the table's edges).
class FeltBaker {
 public:
  static constexpr int kSize = 256;  // texels per side of one tile

  static void Bake(const OutputTree& out);
};
