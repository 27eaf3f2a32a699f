#pragma once
#include <cstdint>

// How one level of the current group of ten shows in the row of indicators.
enum class LevelIndicatorStatus : std::int32_t { CurrentLevel = 0, CompletedLevel = 1, LockedLevel = 2 };
