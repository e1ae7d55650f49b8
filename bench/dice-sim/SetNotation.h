#pragma once

#include <string>
#include <vector>

#include "catalog/DiceResourceData.h"

// Parses a dice set written like "d6", "2d6+1d20" or "d10x10+d10" (count, "d", faces,
// and "x10" for the tens die of a percentile pair). Throws std::invalid_argument naming the
// part it cannot read.
std::vector<DiceResourceData> ParseSetNotation(const std::string& text);
