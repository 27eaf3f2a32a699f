#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

class LevelCoinManager;
class Text;

// The collect control's words name what it pays, "Collect 200": the base amount, while the
// reward's own label above follows the multiplier. It is written while the offer is open and then
// kept, so that a multiplied payment does not rename the control it did not come from.
class CollectLabel : public Component {
public:
    void OnEnable() override;
    void Update() override;

    // The words a collect control shows for a base amount.
    static std::string Words(std::int32_t baseAmount);

    // Scene design.
    LevelCoinManager* reward = nullptr;
    Text* label = nullptr;

private:
    std::int32_t _shown = -1;
};
