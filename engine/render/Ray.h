#pragma once

// Moved to engine/core; kept until every includer has switched.
#include "engine/core/Ray.h"
