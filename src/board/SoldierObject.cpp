#include "board/SoldierObject.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

void SoldierObject::Build() {
    if (_built) return;
    _built = true;
    // Built as a template, so that the parts' components wake once the whole model stands.
    if (model) scene().Instantiate(model, &gameObject());
}

// A model without an anchor keeps the bar at the model itself.
Vector3 SoldierObject::HealthBarPosition() const {
    return healthBarTransform ? healthBarTransform->position() : transform().position();
}
