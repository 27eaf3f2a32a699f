#pragma once
#include <cstdint>

// The five level events, raised only through GameManager.
enum class GameEventType : std::int32_t { Reset = 0, LoadLevel = 1, PlayLevel = 2, GameOver = 3, LevelWin = 4 };

const char* ToString(GameEventType type);
