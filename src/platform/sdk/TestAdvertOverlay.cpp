#include "platform/sdk/TestAdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Whole seconds as a countdown reads them: 4.2 s left is "5", and the last moment still "1".
std::string Seconds(double s) { return std::to_string(std::max(1, static_cast<int>(std::ceil(s - 1e-6)))); }

// Shown or hidden; a shown one goes over everything the canvas gained since it was last up.
void Show(Object* o, bool on) {
    if (!o) return;
    if (on) o->transform().SetAsLastSibling();
    if (o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void TestAdvertOverlay::Awake() {
    _network = dynamic_cast<TestAdNetwork*>(scene().services().ads);
    if (closeButton) closeButton->onClick.Subscribe(Action<>::Bind(this, &TestAdvertOverlay::Close));
    Show(testAdvert, false);
    Show(testBanner, false);
}

void TestAdvertOverlay::Update() {
    // The banner first, so that a full-screen advert covers it as well.
    Show(testBanner, _network && _network->bannerVisible());
    const std::optional<TestAdNetwork::Showing> showing = _network ? _network->showing() : std::nullopt;
    Show(testAdvert, showing.has_value());
    if (showing) {
        if (kindText) kindText->SetText(showing->rewarded ? "Rewarded video" : "Interstitial");
        const bool closable = showing->secondsToClosable <= 0.0;
        if (countdownText) {
            if (showing->rewarded)
                countdownText->SetText("Reward in " + Seconds(showing->secondsLeft));
            else if (!closable)
                countdownText->SetText("Skip in " + Seconds(showing->secondsToClosable));
            else
                countdownText->SetText("Ends in " + Seconds(showing->secondsLeft));
        }
        if (progressFill && showing->length > 0.0)
            progressFill->SetFillAmount(static_cast<float>(1.0 - showing->secondsLeft / showing->length));
        if (closeButton) Show(&closeButton->gameObject(), closable);
    }
}

void TestAdvertOverlay::Close() {
    if (_network) _network->CloseShowing();
}
