#include "rewards/CoinObjectManager.h"

#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIElement.h"
#include "rewards/CoinObject.h"

void CoinObjectManager::Start() {
    // Coins fly across the reward and chest panels on their way to the counter, so their layer is
    // drawn over every panel: once the scene is built it moves to the end of its parent's children.
    if (Transform* parent = transform().parent()) {
        transform().SetParent(nullptr, false);
        transform().SetParent(parent, false);
    }
}

void CoinObjectManager::AddCoinObject(Vector3 addPos) { AddBurst(coinObject, coinTargetPos, addPos); }

void CoinObjectManager::AddMoneyObject(Vector3 addPos) { AddBurst(moneyObject, moneyTargetPos, addPos); }

void CoinObjectManager::AddBurst(const Template& coinTemplate, Object* target, Vector3 addPos) {
    if (!coinTemplate) return;
    for (int i = 0; i < kCoinsPerBurst; ++i) {
        Object* made = scene().Instantiate(coinTemplate, &gameObject());
        if (!made) return;
        made->transform().SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        auto* coin = made->GetComponent<CoinObject>();
        if (!coin) continue;
        coin->SetPosition(addPos);
        coin->targetPos = target;
    }
}

Vector3 CoinObjectManager::CanvasPointOf(const Object& object) {
    if (auto* element = object.GetComponent<UIElement>()) return Vector3(element->rect().center(), 0.0f);
    Scene& scene = object.scene();
    if (Camera* camera = Camera::main(scene)) {
        const Vector3 screen = camera->WorldToScreenPoint(object.transform().position());
        return Vector3(UIElement::ScreenToCanvas(Vector2(screen), scene.screenSize(), scene.safeArea()), 0.0f);
    }
    return Vector3(Vector2(object.transform().position()), 0.0f);
}
