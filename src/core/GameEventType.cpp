/*
 * Gives a level event its enumerator's name as text; a value outside the five, possible through a
 * cast, gives "Unknown".
 */
#include "core/GameEventType.h"

const char* ToString(GameEventType type) {
    switch (type) {
        case GameEventType::Reset: return "Reset";
        case GameEventType::LoadLevel: return "LoadLevel";
        case GameEventType::PlayLevel: return "PlayLevel";
        case GameEventType::GameOver: return "GameOver";
        case GameEventType::LevelWin: return "LevelWin";
    }
    return "Unknown";
}
