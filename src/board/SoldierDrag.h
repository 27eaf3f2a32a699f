#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "board/SoldierValue.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Camera;
class TileManager;
class Transform;

// The player's finger on the board: a press on a tile with a soldier picks it up, the soldier
// follows the pointer over the board while the nearest tile lights up, and the release drops it by
// the board's rules. It works only between fights and while dragging is switched on.
class SoldierDrag : public Component {
public:
    void Start() override;
    void Update() override;

    // The drag switch; it starts off. A soldier held when it is turned off is dropped in the next
    // frame, on the tile it was last over.
    void SetCanDrag(bool value);

    bool canDrag() const { return _canDrag; }
    bool isHolding() const { return _currentSoldierValue.has_value(); }
    // The held soldier's value; none while nothing is held.
    const std::optional<SoldierValue>& heldSoldierValue() const { return _currentSoldierValue; }

    // Whether something lies over the board now (a panel, an advert): dragging waits meanwhile.
    bool IsBoardCovered() const;

    // Scene design.
    int tileLayerMask = Layers::kNone;
    TileManager* tileManager = nullptr;
    // What can cover the board; a finger on any of them touches it, not the soldiers beneath.
    std::vector<std::function<bool()>> boardCovers;

    // How far the pick-up ray reaches from the camera.
    static constexpr int kRaycastDistance = 100;

private:
    void SelectSoldier(Vector2 screenPosition);
    void DragSoldier();
    void UnselectSoldier();
    std::optional<RaycastHit> GetRaycastHit(Vector2 position, int distance, int layerMask);

    Camera* _mainCamera = nullptr;
    std::optional<SoldierValue> _currentSoldierValue;
    Transform* _currentSoldierTransform = nullptr;
    bool _canDrag = false;
};
