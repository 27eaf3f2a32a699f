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
#include "scenes/CollectLabel.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/GaugeNeedle.h"
#include "scenes/LevelTransition.h"
#include "scenes/Palette.h"
#include "scenes/RewardGaugeArt.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

// The gauge: a pointer swinging between 60 and -60 degrees over five sections, the best in the middle.
const std::vector<int> kCoefficients = {2, 3, 5, 3, 2};
constexpr float kStartAngle = 60.0f;
constexpr float kEndAngle = -60.0f;
// The golden frame round the reward's card, and the card inside it, opaque.
constexpr float kFrameWidth = 14.0f;
const Color kFrame{0.93f, 0.72f, 0.26f, 1.0f};
const Color kCard{0.15f, 0.19f, 0.31f, 1.0f};
// The shade the next level comes in through: the deep blue of the cards.
const Color kShade{0.05f, 0.07f, 0.14f, 1.0f};

Vector2 OnGauge(float degrees, float radius) {
    const float r = degrees * 3.14159265f / 180.0f;
    // Angles turn counter-clockwise: a positive angle leans the pointer to the left.
    return Vector2(-std::sin(r) * radius, std::cos(r) * radius);
}
// A segment's colour by what it pays: the better, the warmer.
Color SegmentColor(int coefficient) {
    if (coefficient >= 5) return Palette::kButtonRed;
    if (coefficient >= 3) return Palette::kButtonGreen;
    return Palette::kButtonBlue;
}

// A picture of the gauge drawn turned about the hub.
Image* Turned(Scene& scene, const std::string& name, Object* hub, const std::string& sprite, Vector2 size,
              float centreHeight, Vector2 pivot, float degrees, Color color) {
    Image* img = UiFactory::Panel(scene, name, hub, P{{0.5f, 0.5f}, {0.0f, centreHeight}, size}, color);
    img->sprite = sprite;
    img->drawPivot = pivot;
    img->drawAngle = degrees;
    return img;
}
}  // namespace

void RewardDesign::Build(Scene& scene, GameSceneRefs& refs) {
    RewardGaugeArt::Register();
    Object* panel = scene.FindObject("RewardPanel");
    if (!panel) panel = refs.canvas;
    // The card: the panel itself is its golden frame, and an opaque card lies inside it, under
    // everything else on the panel, so that nothing of the fight shows through the reward.
    if (auto* frame = panel->GetComponent<Image>()) {
        frame->color = kFrame;
        frame->sprite = "Panel";
        UiFactory::Panel(scene, "", panel, P{{0.5f, 0.5f}, {0, 0}, frame->size - Vector2(2.0f * kFrameWidth)}, kCard)
            ->sprite = "PanelLight";
    }

    // The amount, with the coin it flies from.
    Text* amount = UiFactory::Label(scene, "LevelCoinText", panel, P{{0.5f, 1.0f}, {30.0f, -100.0f}, {520.0f, 130.0f}},
                                    "10", 104.0f, Palette::kGold);
    Image* coin = UiFactory::Panel(scene, "LevelCoinTransform", panel,
                                   P{{0.5f, 1.0f}, {-290.0f, -100.0f}, {100.0f, 100.0f}}, Palette::kGold);
    coin->sprite = "Coin";

    // The gauge: a segmented arc over a hub under its middle, and the needle that turns about it.
    Object* gauge = UiFactory::Group(scene, "CoefficientGauge", panel);
    Image* pivot = UiFactory::Panel(scene, "GaugePivot", gauge, P{{0.5f, 0.0f}, {0.0f, 375.0f}, {10.0f, 10.0f}},
                                    Palette::kTransparent);
    Object* hub = &pivot->gameObject();
    // The selector itself stays outside the panel: its pointer swings from the moment the fight
    // ends, through the pause before the panel shows, while its look waits on the panel.
    auto* selector = scene.CreateObject("CoefficientSelector")->AddComponent<CoefficientSelector>();
    selector->isWheelOfFortune = false;
    selector->startAngle = kStartAngle;
    selector->endAngle = kEndAngle;
    selector->coefficients = kCoefficients;
    const float section = (kEndAngle - kStartAngle) / static_cast<float>(kCoefficients.size());
    const Vector2 wedge(RewardGaugeArt::kWedgeWidth, RewardGaugeArt::kWedgeHeight);
    const float wedgeCentre = RewardGaugeArt::kWedgeBottom + RewardGaugeArt::kWedgeHeight * 0.5f;
    const float labelRadius = (RewardGaugeArt::kInnerRadius + RewardGaugeArt::kOuterRadius) * 0.5f;
    for (std::size_t i = 0; i < kCoefficients.size(); ++i) {
        const float middle = kStartAngle + section * (static_cast<float>(i) + 0.5f);
        // The segment under the needle glows gold round its edge: its highlight is the same wedge,
        // a little larger, behind it.
        Image* highlight = Turned(scene, "SelectedCoefficientObject" + std::to_string(i), hub, "GaugeWedge", wedge,
                                  wedgeCentre, RewardGaugeArt::WedgePivot(), middle, Palette::kGold);
        highlight->drawScale = 1.16f;
        highlight->gameObject().SetActive(false);
        Turned(scene, "", hub, "GaugeWedge", wedge, wedgeCentre, RewardGaugeArt::WedgePivot(), middle,
               SegmentColor(kCoefficients[i]));
        selector->SelectedCoefficientObjects.push_back(&highlight->gameObject());
    }
    // The labels stand upright over their segments, after every segment so that a glow never covers one.
    for (std::size_t i = 0; i < kCoefficients.size(); ++i) {
        const float middle = kStartAngle + section * (static_cast<float>(i) + 0.5f);
        Text* label =
            UiFactory::Label(scene, "CoefficientText" + std::to_string(i), hub,
                             P{{0.5f, 0.5f}, OnGauge(middle, labelRadius), {124.0f, 80.0f}}, "", 56.0f, Palette::kText);
        label->outline = true;
        selector->coefficientTexts.push_back(label);
    }
    Object* pointer = UiFactory::Group(scene, "CurrentAngleTransform", hub);
    Image* needle = Turned(scene, "GaugeNeedle", hub, "GaugeNeedle",
                           Vector2(RewardGaugeArt::kNeedleWidth, RewardGaugeArt::kNeedleHeight),
                           RewardGaugeArt::kNeedleHeight * 0.5f - RewardGaugeArt::kNeedleTail,
                           RewardGaugeArt::NeedlePivot(), 0.0f, Palette::kText);
    Image* cap = UiFactory::Panel(scene, "", hub, P{{0.5f, 0.5f}, {0, 0}, {64.0f, 64.0f}}, Palette::kGold);
    cap->sprite = "Badge";
    auto* turn = pointer->AddComponent<GaugeNeedle>();
    turn->pointer = pointer;
    turn->needle = needle;
    selector->currentAngleTransform = pointer;
    selector->currentCoefficientText =
        UiFactory::Label(scene, "CurrentCoefficientText", panel, P{{0.5f, 0.0f}, {0.0f, 308.0f}, {240.0f, 80.0f}}, "x2",
                         64.0f, Palette::kGold);

    // The reward itself.
    refs.levelCoinManager = scene.CreateObject("LevelCoinManager")->AddComponent<LevelCoinManager>();
    refs.levelCoinManager->levelCoinText = amount;
    refs.levelCoinManager->levelCoinTransform = &coin->gameObject();
    refs.levelCoinManager->soldierAttackController = refs.enemySoldierAttackController;

    LevelCoinManager* reward = refs.levelCoinManager;
    Button* multiply =
        UiFactory::MakeButton(scene, "MultiplyButton", panel, P{{0.5f, 0.0f}, {0.0f, 200.0f}, {560.0f, 130.0f}},
                              Palette::kButtonGreen, "Button");
    UiFactory::Label(scene, "MultiplyText", &multiply->gameObject(), P{{0.5f, 0.5f}, {30.0f, 0.0f}, {440.0f, 110.0f}},
                     "Multiply", 60.0f, Palette::kText);
    Image* adIcon = UiFactory::Panel(scene, "", &multiply->gameObject(), P{{0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 64.0f}},
                                     Palette::kText);
    adIcon->sprite = "IconAd";
    multiply->onClick.Subscribe(Action<>::Bind(reward, &LevelCoinManager::GiveMultiplyCoinBtn));
    Button* collect = UiFactory::MakeButton(
        scene, "CollectButton", panel, P{{0.5f, 0.0f}, {0.0f, 70.0f}, {380.0f, 100.0f}}, Palette::kButton, "Button");
    Text* collectText = UiFactory::Label(scene, "CollectText", &collect->gameObject(),
                                         P{{0.5f, 0.5f}, {0, 0}, {360.0f, 90.0f}}, "Collect", 52.0f, Palette::kText);
    auto* collectWords = collect->gameObject().AddComponent<CollectLabel>();
    collectWords->reward = reward;
    collectWords->label = collectText;
    collect->onClick.Subscribe(Action<>::Bind(reward, &LevelCoinManager::GiveLevelCoin));
}

void RewardDesign::BuildLevelTransition(Scene& scene, GameSceneRefs& refs) {
    Image* shade =
        UiFactory::Panel(scene, "", refs.canvas, P{{0.5f, 0.5f}, {0, 0}, Vector2(UiFactory::kWholeScreen)}, kShade);
    shade->color.a = 0.0f;
    auto* fade = shade->gameObject().AddComponent<LevelTransition>();
    fade->gameManager = refs.gameManager;
    fade->reward = refs.levelCoinManager;
    fade->shade = shade;
}
