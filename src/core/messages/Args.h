#pragma once

#include <vector>

#include "engine/base/Value.h"

/// An untyped argument array: what an item message, a routed action or a state request carries. A message may
/// also carry no array at all, passed as a null pointer where that matters.
using Args = std::vector<engine::Value>;
