#include "board/SoldierObject.h"

#include "platform/scene/Transform.h"

// A model without an anchor keeps the bar at the model itself.
Vector3 SoldierObject::HealthBarPosition() const {
    return healthBarTransform ? healthBarTransform->position() : transform().position();
}
