#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Template.h"

class Object;

// Launches the bursts of flying coins that show a reward travelling into the coin counter. The
// coins are decoration only: the wallet has been paid before they appear. Positions are canvas
// pixels, and the coins become children of this object.
class CoinObjectManager : public Component {
public:
    static constexpr int kCoinsPerBurst = 21;

    void Start() override;

    // A burst of coins from addPos towards coinTargetPos.
    void AddCoinObject(Vector3 addPos);
    // The same burst made of moneyObject, towards moneyTargetPos.
    void AddMoneyObject(Vector3 addPos);

    // Where an object is seen on the canvas, in canvas pixels at z = 0: the centre of a canvas
    // element, or where the main camera shows an object of the world.
    static Vector3 CanvasPointOf(const Object& object);

    // Scene design.
    Object* coinTargetPos = nullptr;
    Template coinObject;
    Object* moneyTargetPos = nullptr;
    Template moneyObject;

private:
    void AddBurst(const Template& coinTemplate, Object* target, Vector3 addPos);
};
