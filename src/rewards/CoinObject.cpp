#include "rewards/CoinObject.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIElement.h"
#include "rewards/CoinObjectManager.h"
#include "services/SoundsManager.h"
#include "services/VibrationManager.h"

Vector3 CoinObject::position() const {
    if (auto* element = gameObject().GetComponent<UIElement>()) return Vector3(element->rect().center(), 0.0f);
    return transform().position();
}

void CoinObject::SetPosition(Vector3 p) {
    if (auto* element = gameObject().GetComponent<UIElement>()) {
        element->offset += Vector2(p) - element->rect().center();
        return;
    }
    transform().SetPosition(Vector3(p.x, p.y, 0.0f));
}

void CoinObject::Start() {
    // The burst scatters over a disc around where the reward was won.
    const Vector2 scatter = scene().random().InsideUnitCircle() * kScatterRadius;
    SetPosition(position() + Vector3(scatter, 0.0f));
    Invoke(&CoinObject::ShowCoin, scene().random().Range(0.1f, 1.0f));
}

void CoinObject::Update() {
    if (_canMove) Move();
}

void CoinObject::ShowCoin() {
    if (coinObject) coinObject->SetActive(true);
    Invoke(&CoinObject::CanMoveTrue, 0.6);
}

void CoinObject::CanMoveTrue() { _canMove = true; }

void CoinObject::Move() {
    // A coin sent without a target has nowhere to fly; it must not hang on the screen.
    if (!targetPos) {
        _canMove = false;
        scene().Destroy(&gameObject());
        return;
    }
    const Vector3 target = CoinObjectManager::CanvasPointOf(*targetPos);
    // Coins fly in the plane of the canvas.
    const Vector3 from(Vector2(position()), 0.0f);
    SetPosition(Math::MoveTowards(from, Vector3(Vector2(target), 0.0f), _Speed * scene().deltaTime()));
    if (glm::distance(position(), target) < kArrivalDistance) {
        _canMove = false;
        if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(coinSound, coinSoundVolume);
        if (VibrationManager* vibration = VibrationManager::Instance()) vibration->VerySmallVibration();
        scene().Destroy(&gameObject());
    }
}
