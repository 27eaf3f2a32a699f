#pragma once
#include "platform/scene/Component.h"

// Starts the analytics service with the game; the game sends it nothing else.
class AnalyticsManager : public Component {
public:
    void Start() override;
};
