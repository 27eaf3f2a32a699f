#include "board/SoldierDrag.h"

#include "board/TileManager.h"
#include "core/GameManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

void SoldierDrag::Start() {
    _mainCamera = Camera::main(scene());
    UnselectSoldier();
}

void SoldierDrag::Update() {
    GameManager* gm = GameManager::Instance();
    if ((gm && gm->isPlaying()) || !_canDrag || IsBoardCovered()) {
        UnselectSoldier();
        return;
    }
    const Input& input = scene().input();
    if (input.GetMouseButtonDown()) {
        SelectSoldier(input.pressPosition());
        // A tap so quick that the finger was down and up within one frame: the soldier is picked up
        // and put down again on the tile nearest to where it stands (its own, if it was not dragged
        // before), rather than left hanging on a pointer that is no longer down.
        if (input.GetMouseButtonUp() && !input.GetMouseButton()) {
            if (_currentSoldierTransform && tileManager)
                tileManager->SelectClosestTile(_currentSoldierTransform->position());
            UnselectSoldier();
        }
    } else if (input.GetMouseButtonUp()) {
        UnselectSoldier();
    }
    DragSoldier();
}

void SoldierDrag::SetCanDrag(bool value) { _canDrag = value; }

bool SoldierDrag::IsBoardCovered() const {
    for (const auto& covered : boardCovers)
        if (covered && covered()) return true;
    return false;
}

void SoldierDrag::SelectSoldier(Vector2 screenPosition) {
    if (_currentSoldierValue || !tileManager) return;
    const std::optional<RaycastHit> hit = GetRaycastHit(screenPosition, kRaycastDistance, tileLayerMask);
    if (!hit || !hit->transform) return;
    Transform* soldierTransform = nullptr;
    _currentSoldierValue = tileManager->GetTileSoldierValue(hit->transform->position(), soldierTransform);
    _currentSoldierTransform = soldierTransform;
    if (!_currentSoldierValue) UnselectSoldier();
}

void SoldierDrag::DragSoldier() {
    if (!_currentSoldierValue || !_currentSoldierTransform || !_mainCamera) return;
    const float depth = _mainCamera->WorldToScreenPoint(_currentSoldierTransform->position()).z;
    const Vector2 pointer = scene().input().mousePosition();
    const Vector3 world = _mainCamera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, depth));
    // The soldier slides on the board's plane right under the finger.
    _currentSoldierTransform->SetPosition(Vector3(world.x, 0.0f, world.z));
    if (tileManager) tileManager->SelectClosestTile(_currentSoldierTransform->position());
}

void SoldierDrag::UnselectSoldier() {
    if (_currentSoldierValue && tileManager) tileManager->UnselectCurrentSoldier(*_currentSoldierValue);
    if (_currentSoldierTransform) _currentSoldierTransform->SetLocalPosition(Vector3(0.0f));
    _currentSoldierValue.reset();
    _currentSoldierTransform = nullptr;
}

std::optional<RaycastHit> SoldierDrag::GetRaycastHit(Vector2 position, int distance, int layerMask) {
    if (!_mainCamera) return std::nullopt;
    RaycastHit hit;
    if (!PhysicsWorld::Of(scene()).Raycast(_mainCamera->ScreenPointToRay(position), static_cast<float>(distance),
                                           layerMask, &hit))
        return std::nullopt;
    return hit;
}
