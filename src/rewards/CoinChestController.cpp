/*
 * Moves a chest from a start point to an end point while it is active, and turns a press on it
 * into an open message. ActivateChest sets the gift and starts the trip; arrival, a press or the
 * PlayLevel event ends it through InactivateChest. The gift amount outlives the trip, because
 * GiveChestCoin pays it later from the message.
 */
#include "rewards/CoinChestController.h"

#include <glm/gtx/norm.hpp>

#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"
#include "rewards/CoinManager.h"
#include "services/AdManager.h"

void CoinChestController::Awake() {
    if (startPoint) _startPosition = startPoint->transform().position();
    if (endPoint) _endPosition = endPoint->transform().position();
    transform().SetPosition(_startPosition);
    GameManager::Instance()->SubscribeEvents(GameEventType::PlayLevel,
                                             Action<>::Bind(this, &CoinChestController::InactivateChest));
}

void CoinChestController::Update() {
    // Moving comes first: a chest that arrives in this frame is already inactive, so a press no
    // longer opens the message.
    MoveChest();
    if (_chestIsActive && _canSelect && _onMouseDown) {
        if (chestMessage) chestMessage->SetActive(true);
        // The press flag stays set while the pointer is held; going inactive stops the message
        // from being reopened every frame.
        InactivateChest();
    }
}

void CoinChestController::ActivateChest(int chestCoinCount) {
    _chestIsActive = true;
    if (chestObject) chestObject->SetActive(true);
    _chestCoinCount = chestCoinCount > kMinChestCoin ? chestCoinCount : kMinChestCoin;
    if (chestCoinText) chestCoinText->SetText("+" + AbbreviatedNumber::ToAbbreviation(_chestCoinCount));
}

void CoinChestController::MoveChest() {
    if (!_chestIsActive) return;
    const Vector3 at = transform().position();
    const Vector3 toEnd = _endPosition - at;
    const float step = kSpeed * scene().deltaTime();
    // Squared lengths avoid a square root, and taking this branch at distance zero keeps normalize
    // away from a zero vector.
    if (glm::length2(toEnd) <= step * step)
        transform().SetPosition(_endPosition);
    else
        transform().SetPosition(at + glm::normalize(toEnd) * step);
    if (glm::length2(_endPosition - transform().position()) < 1e-10f) InactivateChest();
}

void CoinChestController::InactivateChest() {
    transform().SetPosition(_startPosition);
    _chestIsActive = false;
    if (chestObject) chestObject->SetActive(false);
}

void CoinChestController::GiveChestCoin() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->ShowRewardedAd(Action<>([this] {
        // The gift is paid once, while its message is open: a second press of the advert button,
        // or a reward arriving after the message was closed, adds nothing.
        if (!chestMessage || !chestMessage->activeSelf()) return;
        // The coins are paid even when chestCoinTransform is null; AddCoin then just skips the
        // flying burst.
        if (CoinManager* coins = CoinManager::Instance()) coins->AddCoin(_chestCoinCount, chestCoinTransform);
        chestMessage->SetActive(false);
    }));
}
