#pragma once
#include <cstdint>

// Whether a level's indicator carries a Dragon: `Previous` on a won level that held one, `Next` on
// the current or a coming level that holds one.
enum class DragonMarkerStatus : std::int32_t { None = 0, Previous = 1, Next = 2 };
