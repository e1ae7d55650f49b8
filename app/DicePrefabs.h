#pragma once

#include "engine/physics/PhysicsMaterial.h"

// How the die models are built: their size on the table, their surface and their layer.
struct DicePrefabOptions {
  // Radius of the sphere around each die (the baked models have radius 1).
  float dieRadius = 0.5f;
  // Slippery against each other, so a die that lands leaning on another slides off it. At
  // 0.15 a die leaning on another in a pile of 100 could creep down it for seconds (0.01
  // units a second) and the slowest twentieth of those rolls took 5.6 to 7.2 s to settle;
  // at 0.05 (the floor raised to keep a die's grip on it) 3.5 to 4.8 s (dice-sim --set 100d6,
  // seeds 1-4), every kind still fair.
  engine::PhysicsMaterial surface{0.05f, 0.05f, 0.15f};
  int layer = 8;  // TableLayers::kDice
  // Mass-normalised kinetic energy under which a die may fall asleep. Kept low so that a die
  // tipping slowly off an edge keeps falling instead of freezing in a pose it cannot rest in.
  float sleepThreshold = 0.0005f;
  bool trail = true;
};

// Registers the templates "Prefabs/d4" ... "Prefabs/d20" with the resource store: the baked
// model with one material slot per finish, a rigid body, a convex hull collider of the mesh
// (its box for the d6), a trail and the kind's die component. A kind whose model is missing
// is left out (building that die then fails with a clear error). Returns how many kinds
// were registered.
int RegisterDicePrefabs(const DicePrefabOptions& options);
