/*
 * Watches the wallet label's text for changes and turns a rise with coins in flight into a count
 * from the shown amount to the new one. Each frame the count's progress comes from how many coin
 * objects remain under their parent, and each landing restarts the pulse that scales the label and
 * icon. The payment must therefore have its coins under that parent by the time the changed text
 * is read, or the new balance shows at once.
 */
#include "scenes/CoinCounter.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"

namespace {
// A burst's coins all land within about three seconds; should one never arrive, the counter
// shows the balance after this long all the same.
constexpr float kLongestCount = 4.0f;
constexpr float kPulseDepth = 0.16f;
constexpr float kIconPulseDepth = 0.32f;
constexpr float kPulseFade = 11.0f;
}  // namespace

// Multiplies before dividing so that whole coins give even steps: from 100 to 200 with 3 of 10
// landed is 100 + 300 / 10 = 130.
std::int64_t CoinCounter::CountedValue(std::int64_t from, std::int64_t to, int landed, int coins) {
    if (coins <= 0 || landed >= coins) return to;
    return from + (to - from) * std::max(landed, 0) / coins;
}

// Accepts digits, at most one decimal, then exactly one known suffix. "1.2k" gives whole 1 and
// tenths 2, and at scale 1000 that is 1000 + 200.
std::int64_t CoinCounter::AmountOf(const std::string& words) {
    static const char* const kSuffixes[] = {"", "k", "M", "B"};
    std::size_t digits = 0;
    std::int64_t whole = 0, tenths = 0;
    bool point = false, tenth = false;
    std::size_t i = 0;
    for (; i < words.size(); ++i) {
        const char c = words[i];
        if (c >= '0' && c <= '9') {
            if (point) {
                if (tenth) return -1;
                tenths = c - '0';
                tenth = true;
            } else {
                // Leading zeros count towards the ten digits too.
                if (++digits > 10) return -1;
                whole = whole * 10 + (c - '0');
            }
        } else if (c == '.' && !point && digits > 0) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || (point && !tenth)) return -1;
    const std::string suffix = words.substr(i);
    std::int64_t scale = 1;
    for (const char* s : kSuffixes) {
        if (suffix == s) return whole * scale + tenths * scale / 10;
        scale *= 1000;
    }
    return -1;
}

// Full at the landing and about a third after 0.1 seconds; a negative time gives none.
float CoinCounter::Pulse(float time) { return time < 0.0f ? 0.0f : std::exp(-kPulseFade * time); }

int CoinCounter::FlyingCoins() const {
    if (!coins) return 0;
    int n = 0;
    // A coin already marked for destruction may still be listed as a child, so it counts as
    // landed.
    for (Transform* child : coins->transform().children())
        if (!child->gameObject().isDestroyPending()) ++n;
    return n;
}

void CoinCounter::Update() {
    if (!coinTxt || !shownCoinTxt) return;
    const float dt = scene().deltaTime();
    _sinceLanding += dt;
    // The wallet redraws its label on every change of the balance.
    if (coinTxt->text() != _lastBalanceText) {
        _lastBalanceText = coinTxt->text();
        const std::int64_t balance = AmountOf(_lastBalanceText);
        const int flying = FlyingCoins();
        // The first text read is never counted up, since there is no earlier amount to start from.
        if (_known && balance > _shown && flying > 0) {
            _from = _shown;
            _to = balance;
            _coins = flying;
            _landed = 0;
            _countTime = 0.0f;
            _counting = true;
        } else {
            _shown = balance;
            _counting = false;
        }
        _known = true;
    }
    if (_counting) {
        _countTime += dt;
        const int flying = FlyingCoins();
        // Another burst may join while one is landing; they count up together.
        _coins = std::max(_coins, flying + _landed);
        // With 4 of 10 landed, a burst of 5 makes 11 flying and the total 15, so landed stays 4
        // instead of falling back.
        const int landed = _coins - flying;
        if (landed > _landed) _sinceLanding = 0.0f;
        _landed = landed;
        _shown = CountedValue(_from, _to, _landed, _coins);
        // Either ending jumps to the target, so a lost coin cannot hold the number short.
        if (flying == 0 || _countTime > kLongestCount) {
            _shown = _to;
            _counting = false;
        }
    }
    const std::string& words =
        _counting ? AbbreviatedNumber::ToAbbreviation(static_cast<int>(_shown)) : coinTxt->text();
    if (shownCoinTxt->text() != words) shownCoinTxt->SetText(words);
    const float pulse = Pulse(_sinceLanding);
    shownCoinTxt->drawScale = 1.0f + kPulseDepth * pulse;
    if (icon) icon->drawScale = 1.0f + kIconPulseDepth * pulse;
}
