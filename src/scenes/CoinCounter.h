#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

class Object;
class Text;
class UIElement;

// The number the player sees in the coin counter. The wallet is paid at once and its own label
// (CoinTxt, which is not drawn) always holds the real balance; this label counts up to it as the
// flying coins of a payment land, one step a coin, and the counter pulses at every landing. A
// charge, or a payment without flying coins, shows at once; once the last coin has landed the
// number drawn is the wallet's own text again. It reads only the wallet's label, never the save
// store, so that it changes nothing of when the game reads the balance.
class CoinCounter : public Component {
public:
    void Update() override;

    // What the counter shows after `landed` of `coins` flying coins of a payment from `from` to
    // `to` have arrived.
    static std::int64_t CountedValue(std::int64_t from, std::int64_t to, int landed, int coins);
    // The amount a counter's text stands for ("1.2k" -> 1200), as near as the text tells; -1 for
    // a text that is not an amount.
    static std::int64_t AmountOf(const std::string& words);
    // The counter's swell, as a share of its size, this many seconds after a coin landed.
    static float Pulse(float time);

    // Scene design.
    Text* coinTxt = nullptr;       // the wallet's label, with the real balance
    Text* shownCoinTxt = nullptr;  // the label drawn in its place
    Object* coins = nullptr;       // the flying coins' parent
    UIElement* icon = nullptr;     // the counter's coin, which swells most

private:
    int FlyingCoins() const;

    std::string _lastBalanceText;
    bool _known = false;
    bool _counting = false;
    std::int64_t _shown = 0;
    std::int64_t _from = 0;
    std::int64_t _to = 0;
    int _coins = 0;
    int _landed = 0;
    float _countTime = 0.0f;
    float _sinceLanding = 10.0f;
};
