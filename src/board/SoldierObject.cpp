#include "board/SoldierObject.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

void SoldierObject::BuildLook() {
    if (_lookBuilt) return;
    _lookBuilt = true;
    // Built as a template, so that the parts' components wake once the whole look stands.
    if (look) scene().Instantiate(look, &gameObject());
}

// A model without an anchor keeps the bar at the model itself.
Vector3 SoldierObject::HealthBarPosition() const {
    return healthBarTransform ? healthBarTransform->position() : transform().position();
}
