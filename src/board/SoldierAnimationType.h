#pragma once
#include <cstdint>

// The animation requests of a soldier. The trigger sent to a model's animation state machine is the
// value's name, so the names are part of every soldier model's controller.
enum class SoldierAnimationType : std::int32_t {
    Null = 0,       // the state of a freshly bound animation switch; never requested
    Idle = 1,       // never requested by the game
    Walk = 2,       // a Warrior or Dragon moves towards its enemy
    Attack = 3,     // every blow or shot; the only request sent again while current
    Die = 4,        // health reached zero
    Victory = 5,    // the winning side celebrates
    Suspended = 6,  // picked up to be dragged; also outlines the soldier
    Fall = 7,       // placed on a tile with the falling entrance
    Upgrade = 8,    // rose one level by a merge
};

// The trigger name: "Null", "Idle", "Walk", "Attack", "Die", "Victory", "Suspended", "Fall", "Upgrade".
inline const char* ToString(SoldierAnimationType type) {
    switch (type) {
        case SoldierAnimationType::Null:
            return "Null";
        case SoldierAnimationType::Idle:
            return "Idle";
        case SoldierAnimationType::Walk:
            return "Walk";
        case SoldierAnimationType::Attack:
            return "Attack";
        case SoldierAnimationType::Die:
            return "Die";
        case SoldierAnimationType::Victory:
            return "Victory";
        case SoldierAnimationType::Suspended:
            return "Suspended";
        case SoldierAnimationType::Fall:
            return "Fall";
        case SoldierAnimationType::Upgrade:
            return "Upgrade";
    }
    return "Null";
}
