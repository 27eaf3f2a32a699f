#include "scenes/ScreensDesign.h"

#include "core/ConfettiParticleController.h"
#include "core/GameManager.h"
#include "core/PanelManager.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BoosterDesign.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/Palette.h"
#include "scenes/ResultBanner.h"
#include "scenes/SoundBank.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

// A result banner near the top of the screen, under the coin counter and the level label: its
// centre's depth under the top of the safe area, and its height.
constexpr float kBannerCentre = 430.0f;
constexpr float kBannerHeight = 190.0f;
constexpr float kBannerBottom = kBannerCentre + kBannerHeight * 0.5f;
// The reward card stands between the banner and the fight's booster bar, as far from one as from
// the other whatever the screen's height: the space between them is the safe area's less what
// stands above and below, so its middle lies this far from the safe area's.
constexpr float kRewardHeight = 900.0f;
constexpr float kRewardCentre = (BoosterDesign::kBarTop - kBannerBottom) * 0.5f;

Object* ResultPanel(Scene& scene, const char* name, const char* titleName, const char* title, Color color,
                    Object* canvas) {
    Image* panel =
        UiFactory::Panel(scene, name, canvas, P{{0.5f, 1.0f}, {0.0f, -kBannerCentre}, {860.0f, kBannerHeight}}, color);
    UiFactory::Label(scene, titleName, &panel->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 160.0f}}, title,
                     104.0f, Palette::kText)
        ->outline = true;
    panel->gameObject().AddComponent<ResultBanner>();
    panel->gameObject().SetActive(false);
    return &panel->gameObject();
}

void BuildConfetti(Scene& scene, GameSceneRefs& refs) {
    // Above the battlefield, bursting upwards and falling back over both armies.
    Object* confetti = scene.CreateObject("ConfettiParticleObject", refs.world);
    confetti->transform().SetLocalPosition(Vector3(0.0f, 7.0f, 4.0f));
    auto* emitter = confetti->AddComponent<ParticleEmitter>();
    emitter->rate = 60.0f;
    emitter->lifetime = 3.0f;
    emitter->speed = 7.0f;
    emitter->size = 0.18f;
    emitter->spreadAngle = 55.0f;
    emitter->gravity = Vector3(0.0f, -4.0f, 0.0f);
    emitter->maxParticles = 180;
    emitter->colors = {Palette::kGold, Palette::kButtonRed, Palette::kButtonBlue, Palette::kButtonGreen,
                       Palette::kPanelLight};
    confetti->SetActive(false);

    auto* controller = scene.CreateObject("ConfettiParticleController")->AddComponent<ConfettiParticleController>();
    controller->confettiParticleObject = confetti;
}
}  // namespace

void ScreensDesign::Build(Scene& scene, GameSceneRefs& refs) {
    // The home screen between fights: the attack control sits above the advert banner strip.
    refs.homePanel = UiFactory::Group(scene, "HomePanel", refs.canvas);
    Button* attack = UiFactory::MakeButton(
        scene, "AttackButton", refs.homePanel,
        P{{0.5f, 0.0f}, {0.0f, kAttackButtonCentreY}, {kAttackButtonWidth, kAttackButtonHeight}}, Palette::kButtonRed);
    UiFactory::Label(scene, "AttackText", &attack->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {380.0f, 150.0f}},
                     "ATTACK", 80.0f, Palette::kText)
        ->outline = true;
    attack->onClick.Subscribe(Action<>::Bind(refs.gameManager, &GameManager::PlayLevel));

    // The level screen during a fight (the booster controls live on it).
    refs.levelPanel = UiFactory::Group(scene, "LevelPanel", refs.canvas);
    refs.levelPanel->SetActive(false);

    Object* gameOverPanel =
        ResultPanel(scene, "GameOverPanel", "GameOverText", "DEFEAT", Palette::kButtonRed, refs.canvas);
    Object* levelWinPanel =
        ResultPanel(scene, "LevelWinPanel", "LevelWinText", "VICTORY!", Palette::kButtonGreen, refs.canvas);

    // The reward: its amount, the multiplier selector and the collect and multiply controls go on
    // this panel, between the result banner and the booster bar, well above the advert strip.
    Image* reward = UiFactory::Panel(scene, "RewardPanel", refs.canvas,
                                     P{{0.5f, 0.5f}, {0.0f, kRewardCentre}, {960.0f, kRewardHeight}}, Palette::kPanel);
    reward->gameObject().SetActive(false);

    auto* panels = scene.CreateObject("PanelManager")->AddComponent<PanelManager>();
    panels->gameOverPanel = gameOverPanel;
    panels->levelWinPanel = levelWinPanel;
    panels->homePanel = refs.homePanel;
    panels->levelPanel = refs.levelPanel;
    panels->rewardPanel = &reward->gameObject();
    panels->coinPanel = refs.coinPanel;  // may come later in the design: see ServicesDesign
    panels->gameOverSound = SoundBank::Get().gameOver;
    panels->levelWinSound = SoundBank::Get().levelWin;

    BuildConfetti(scene, refs);
}
