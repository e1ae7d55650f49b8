#pragma once

#include "engine/physics/PhysicsMaterial.h"

// How the die models are built: their size on the table, their surface and their layer.
struct DicePrefabOptions {
  // Radius of the sphere around each die (the baked models have radius 1).
  float dieRadius = 0.5f;
  // Slippery against each other, so a die that lands leaning on another slides off it.
  engine::PhysicsMaterial surface{0.15f, 0.15f, 0.15f};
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
