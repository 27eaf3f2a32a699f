#pragma once
#include "platform/scene/Component.h"

// Opens the studio's page on its social network.
class SocialNetworks : public Component {
public:
    // Bound to the home screen's social control.
    void Instagram();
};
