#include "scenes/RewardDesign.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CoefficientSelector.h"
#include "rewards/LevelCoinManager.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/GaugeNeedle.h"
#include "scenes/Palette.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

// The gauge: a pointer swinging between 60 and -60 degrees over five sections, the best in the middle.
const std::vector<int> kCoefficients = {2, 3, 5, 3, 2};
constexpr float kStartAngle = 60.0f;
constexpr float kEndAngle = -60.0f;
constexpr float kGaugeRadius = 330.0f;

Vector2 OnGauge(float degrees, float radius) {
    const float r = degrees * 3.14159265f / 180.0f;
    // Angles turn counter-clockwise: a positive angle leans the pointer to the left.
    return Vector2(-std::sin(r) * radius, std::cos(r) * radius);
}
}  // namespace

void RewardDesign::Build(Scene& scene, GameSceneRefs& refs) {
    Object* panel = scene.FindObject("RewardPanel");
    if (!panel) panel = refs.canvas;

    // The amount, with the coin it flies from.
    Text* amount = UiFactory::Label(scene, "LevelCoinText", panel, P{{0.5f, 1.0f}, {30.0f, -100.0f}, {520.0f, 130.0f}},
                                    "10", 104.0f, Palette::kGold);
    Image* coin = UiFactory::Panel(scene, "LevelCoinTransform", panel, P{{0.5f, 1.0f}, {-290.0f, -100.0f}, {100.0f, 100.0f}},
                                   Palette::kGold);
    coin->sprite = "Coin";

    // The gauge and its pointer; the pivot sits under the middle of the arc.
    Object* gauge = UiFactory::Group(scene, "CoefficientGauge", panel);
    Image* pivot = UiFactory::Panel(scene, "GaugePivot", gauge, P{{0.5f, 0.0f}, {0.0f, 375.0f}, {10.0f, 10.0f}},
                                    Palette::kTransparent);
    // The selector itself stays outside the panel: its pointer swings from the moment the fight
    // ends, through the pause before the panel shows, while its look waits on the panel.
    auto* selector = scene.CreateObject("CoefficientSelector")->AddComponent<CoefficientSelector>();
    selector->isWheelOfFortune = false;
    selector->startAngle = kStartAngle;
    selector->endAngle = kEndAngle;
    selector->coefficients = kCoefficients;
    const float section = (kEndAngle - kStartAngle) / static_cast<float>(kCoefficients.size());
    for (std::size_t i = 0; i < kCoefficients.size(); ++i) {
        const float middle = kStartAngle + section * (static_cast<float>(i) + 0.5f);
        const Vector2 at = OnGauge(middle, kGaugeRadius);
        Image* highlight = UiFactory::Panel(scene, "SelectedCoefficientObject" + std::to_string(i), &pivot->gameObject(),
                                            P{{0.5f, 0.5f}, at, {150.0f, 98.0f}}, Palette::kGold);
        highlight->sprite = "Frame";
        highlight->gameObject().SetActive(false);
        Image* plate = UiFactory::Panel(scene, "", &pivot->gameObject(), P{{0.5f, 0.5f}, at, {136.0f, 84.0f}},
                                        i == 2 ? Palette::kButtonRed : Palette::kButtonBlue);
        plate->sprite = "Badge";
        selector->coefficientTexts.push_back(UiFactory::Label(scene, "CoefficientText" + std::to_string(i), &plate->gameObject(),
                                                              P{{0.5f, 0.5f}, {0, 0}, {130.0f, 80.0f}}, "", 52.0f, Palette::kText));
        selector->SelectedCoefficientObjects.push_back(&highlight->gameObject());
    }
    Object* pointer = UiFactory::Group(scene, "CurrentAngleTransform", &pivot->gameObject());
    // The needle: a gold ball that swings round under the sections, with the pivot it hangs from.
    Image* hub = UiFactory::Panel(scene, "", &pivot->gameObject(), P{{0.5f, 0.5f}, {0, 0}, {44.0f, 44.0f}}, Palette::kGold);
    hub->sprite = "Circle";
    Image* tip = UiFactory::Panel(scene, "GaugeNeedleTip", &pivot->gameObject(), P{{0.5f, 0.5f}, {0, 220.0f}, {64.0f, 64.0f}},
                                  Palette::kGold);
    tip->sprite = "Circle";
    auto* needle = pointer->AddComponent<GaugeNeedle>();
    needle->pointer = pointer;
    needle->tip = tip;
    needle->radius = 220.0f;
    selector->currentAngleTransform = pointer;
    selector->currentCoefficientText = UiFactory::Label(scene, "CurrentCoefficientText", panel,
                                                        P{{0.5f, 0.0f}, {0.0f, 318.0f}, {240.0f, 80.0f}}, "x2", 68.0f,
                                                        Palette::kGold);

    // The reward itself.
    refs.levelCoinManager = scene.CreateObject("LevelCoinManager")->AddComponent<LevelCoinManager>();
    refs.levelCoinManager->levelCoinText = amount;
    refs.levelCoinManager->levelCoinTransform = &coin->gameObject();
    refs.levelCoinManager->soldierAttackController = refs.enemySoldierAttackController;

    LevelCoinManager* reward = refs.levelCoinManager;
    Button* multiply = UiFactory::MakeButton(scene, "MultiplyButton", panel, P{{0.5f, 0.0f}, {0.0f, 200.0f}, {560.0f, 130.0f}},
                                             Palette::kButtonGreen, "Button");
    UiFactory::Label(scene, "MultiplyText", &multiply->gameObject(), P{{0.5f, 0.5f}, {30.0f, 0.0f}, {440.0f, 110.0f}},
                     "Multiply", 60.0f, Palette::kText);
    Image* adIcon = UiFactory::Panel(scene, "", &multiply->gameObject(), P{{0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 64.0f}},
                                     Palette::kText);
    adIcon->sprite = "IconAd";
    multiply->onClick.Subscribe(Action<>::Bind(reward, &LevelCoinManager::GiveMultiplyCoinBtn));
    Button* collect = UiFactory::MakeButton(scene, "CollectButton", panel, P{{0.5f, 0.0f}, {0.0f, 70.0f}, {380.0f, 100.0f}},
                                            Palette::kButton, "Button");
    UiFactory::Label(scene, "CollectText", &collect->gameObject(), P{{0.5f, 0.5f}, {0, 0}, {360.0f, 90.0f}}, "Collect",
                     52.0f, Palette::kText);
    collect->onClick.Subscribe(Action<>::Bind(reward, &LevelCoinManager::GiveLevelCoin));
}
