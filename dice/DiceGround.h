#pragma once

#include "engine/core/Component.h"

// Marks the table's ground; it carries no data and no behaviour.
class DiceGround : public engine::Component {};
