/*
 * Hands the building of the field to Models once only, whether Start, OnEnable or an outside
 * caller asks first.
 */
#include "scenes/BattlefieldGround.h"

#include "platform/scene/Object.h"
#include "scenes/Models.h"

void BattlefieldGround::Start() {
    if (gameObject().activeInHierarchy()) Build();
}

void BattlefieldGround::OnEnable() { Build(); }

void BattlefieldGround::Build() {
    if (_built) return;
    _built = true;
    Models::BuildBattlefieldGround(scene(), &gameObject(), environment);
}
