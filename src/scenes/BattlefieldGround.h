#pragma once
#include "platform/scene/Component.h"

// Builds the ground and the scenery of a battlefield the first time the field shows: of the ten
// fields that stand ready, a player sees one for ten levels, and each holds close to a megabyte
// of faces that a hidden field does not need.
class BattlefieldGround : public Component {
public:
    void Start() override;
    void OnEnable() override;

    // Builds them now, once.
    void Build();

    // Set by the scene design.
    int environment = 0;

private:
    bool _built = false;
};
