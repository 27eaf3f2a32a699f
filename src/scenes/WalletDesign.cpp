#include "scenes/WalletDesign.h"

#include "battle/CameraShakeManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "rewards/CoinManager.h"
#include "rewards/CoinObject.h"
#include "rewards/CoinObjectManager.h"
#include "scenes/CoinCounter.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/Palette.h"
#include "scenes/SoundBank.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

constexpr float kCoinSize = 72.0f;
// Twenty-one clinks land within a second of each other; at full volume they would drown the rest.
constexpr float kCoinSoundVolume = 0.5f;

// One flying coin: a canvas spot that carries the coin's position, and the gold coin itself,
// hidden until the coin shows. Made at run time, so it has no name.
Object* FlyingCoin(Scene& scene, Object* parent) {
    Object* root = scene.CreateObject("", parent);
    auto* spot = root->AddComponent<UIElement>();
    spot->anchor = Vector2(0.0f);
    spot->size = Vector2(kCoinSize);
    spot->raycastTarget = false;
    auto* coin = root->AddComponent<CoinObject>();
    Object* visible = scene.CreateObject("", root);
    auto* picture = visible->AddComponent<Image>();
    picture->sprite = "Coin";
    picture->color = Palette::kGold;
    picture->size = Vector2(kCoinSize);
    picture->raycastTarget = false;
    visible->SetActive(false);
    coin->coinObject = visible;
    coin->coinSound = SoundBank::Get().coin;
    coin->coinSoundVolume = kCoinSoundVolume;
    return root;
}
}  // namespace

void WalletDesign::Build(Scene& scene, GameSceneRefs& refs) {
    // The coin counter, at the top of the screen above the level label.
    Image* panel = UiFactory::Panel(scene, "CoinPanel", refs.canvas, P{{0.5f, 1.0f}, {0.0f, -95.0f}, {360.0f, 100.0f}},
                                    Palette::kPanel);
    refs.coinPanel = &panel->gameObject();
    Image* icon = UiFactory::Panel(scene, "CoinTargetPos", refs.coinPanel,
                                   P{{0.0f, 0.5f}, {60.0f, 0.0f}, {76.0f, 76.0f}}, Palette::kGold);
    icon->sprite = "Coin";
    const P counterAt{{0.5f, 0.5f}, {40.0f, 0.0f}, {250.0f, 90.0f}};
    Text* counter = UiFactory::Label(scene, "CoinTxt", refs.coinPanel, counterAt, "", 64.0f, Palette::kText);
    // The wallet's label keeps the real balance and is not drawn: the number the player sees
    // stands in its place and counts up as the flying coins land.
    counter->color.a = 0.0f;
    Text* shown = UiFactory::Label(scene, "ShownCoinTxt", refs.coinPanel, counterAt, "", 64.0f, Palette::kText);

    Object* wallet = scene.CreateObject("CoinManager");
    refs.coinManager = wallet->AddComponent<CoinManager>();
    refs.coinManager->coinTxt = counter;

    // The "+" beside the counter: 200 coins for a rewarded advert, flying from the button itself.
    Button* more =
        UiFactory::MakeButton(scene, "AdCoinsButton", refs.coinPanel, P{{1.0f, 0.5f}, {10.0f, 0.0f}, {84.0f, 84.0f}},
                              Palette::kButtonGreen, "IconPlusAd");
    CoinManager* coins = refs.coinManager;
    Object* from = &more->gameObject();
    more->onClick.Subscribe(Action<>([coins, from] { coins->AdCoinsBtn(from); }));

    // Flying coins live on the canvas, in canvas pixels.
    Object* launcher = UiFactory::Group(scene, "CoinObjectManager", refs.canvas);
    refs.coinObjectManager = launcher->AddComponent<CoinObjectManager>();
    refs.coinObjectManager->coinTargetPos = &icon->gameObject();
    refs.coinObjectManager->coinObject = FlyingCoin;

    auto* count = shown->gameObject().AddComponent<CoinCounter>();
    count->coinTxt = counter;
    count->shownCoinTxt = shown;
    count->coins = launcher;
    count->icon = icon;

    refs.cameraShakeManager = scene.CreateObject("CameraShakeManager")->AddComponent<CameraShakeManager>();
}
