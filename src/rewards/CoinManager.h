#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Event.h"
#include "platform/scene/Singleton.h"

class CoinObjectManager;
class Object;
class Text;

// The player's wallet: the one place where coins live. The balance is kept only in the save store
// (read again on every query, written at once on every change), shown in the coin counter, and
// every change is announced to the listeners before the counter is redrawn. The balance stays
// between 0 and the largest 32-bit value: a reward never overflows into a debt, and a charge
// never goes below nothing.
class CoinManager : public Singleton<CoinManager> {
public:
    static constexpr std::int32_t kStartingCoins = 100;
    static constexpr std::int32_t kAdCoins = 200;

    void Awake() override;
    void Start() override;

    // Pays value, redraws the counter, then sends a burst of flying coins from where the reward
    // was won (an object of the canvas, or of the world as the camera shows it) to the counter.
    void AddCoin(int value, Object* coinObjectPosition);
    void AddCoin(int value);
    // Charges value. Callers make sure with CheckAmountCoin that it is covered.
    void RemoveCoin(int value);
    bool CheckAmountCoin(int amount) const;
    int GetCoinAmount() const;
    void SubscribeChangeCoinEvent(const Action<>& action) { _changeCoinEvent.Subscribe(action); }

    // The coin button that pays kAdCoins for watching a rewarded advert.
    void AdCoinsBtn(Object* coinObjectPosition);

    // Scene design.
    Text* coinTxt = nullptr;

private:
    void ChangeCoin(int value);
    void ShowCoinText();

    const std::string _coinKey = "Coin";
    CoinObjectManager* _coinObjectManager = nullptr;
    Event<> _changeCoinEvent;
};
