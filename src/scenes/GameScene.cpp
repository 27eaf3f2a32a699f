#include "scenes/GameScene.h"

#include "scenes/GameSceneRefs.h"
#include "scenes/Models.h"
#include "scenes/GameLook.h"

#include "board/SoldierDrag.h"
#include "core/GameEventsManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInputSystem.h"
#include "scenes/BattleDesign.h"
#include "scenes/BoardDesign.h"
#include "scenes/Palette.h"
#include "scenes/RecruitDesign.h"
#include "scenes/RewardDesign.h"
#include "scenes/ScreensDesign.h"
#include "scenes/ServicesDesign.h"
#include "scenes/SoundBank.h"
#include "scenes/UiFactory.h"
#include "scenes/WalletDesign.h"
#include "services/AdManager.h"
#include "services/Settings.h"
#include "services/SoundsManager.h"
#include "services/VibrationManager.h"

namespace {
using P = UiFactory::Placement;

void BuildSettings(Scene& scene, Object* canvas) {
    auto* settings = scene.CreateObject("Settings")->AddComponent<Settings>();
    Object* bar = UiFactory::Group(scene, "SettingsBar", canvas);
    Button* sound = UiFactory::MakeButton(scene, "SoundButton", bar, P{{0.0f, 1.0f}, {80.0f, -230.0f}, {110.0f, 110.0f}},
                                          Palette::kButtonBlue, "IconSound");
    Button* vibration = UiFactory::MakeButton(scene, "VibrationButton", bar, P{{0.0f, 1.0f}, {80.0f, -360.0f}, {110.0f, 110.0f}},
                                              Palette::kButtonBlue, "IconVibration");
    settings->soundOn =
        &UiFactory::Panel(scene, "SoundOn", &sound->gameObject(), P{{0.5f, 0.5f}, {0, 0}, {70.0f, 70.0f}}, Palette::kText)
             ->gameObject();
    settings->vibrationOn =
        &UiFactory::Panel(scene, "VibrationOn", &vibration->gameObject(), P{{0.5f, 0.5f}, {0, 0}, {70.0f, 70.0f}}, Palette::kText)
             ->gameObject();
    sound->onClick.Subscribe(Action<>::Bind(settings, &Settings::SoundBtn));
    vibration->onClick.Subscribe(Action<>::Bind(settings, &Settings::VibrationBtn));
}
// Dragging is for the time between fights, with nothing over the board: the result and reward
// panels, the house banner, the review request and full-screen adverts all cover it.
void CoverTheBoard(Scene& scene, GameSceneRefs& refs) {
    if (!refs.soldierDrag) return;
    GameManager* gm = refs.gameManager;
    refs.soldierDrag->boardCovers.push_back([gm] { return gm->gameStatus() != GameManager::GameStatus::Idle; });
    for (const char* name : {"GameOverPanel", "LevelWinPanel", "RewardPanel", "BannerPanelObject", "ReviewMessage"}) {
        if (Object* panel = scene.FindObject(name))
            refs.soldierDrag->boardCovers.push_back([panel] { return panel->activeInHierarchy(); });
    }
    refs.soldierDrag->boardCovers.push_back([] {
        AdManager* ads = AdManager::Instance();
        return ads && ads->IsBlockingBoard();
    });
}
}  // namespace

void GameScene::Build(Scene& scene) {
    scene.AddSystem<UiInputSystem>();
    GameSceneRefs refs;

    // The game manager first: every other component subscribes through it at its creation, so the
    // order of the parts below is the order of their callbacks on each level event.
    Object* gm = scene.CreateObject("GameManager");
    refs.gameManager = gm->AddComponent<GameManager>();
    refs.gameManager->gameEventsManager = scene.CreateObject("GameEventsManager")->AddComponent<GameEventsManager>();

    refs.canvas = UiFactory::Group(scene, "Canvas", nullptr);
    refs.world = scene.CreateObject("World");
    Models::BuildBattlefield(scene, scene.CreateObject("Battlefield", refs.world));

    // Sound and vibration.
    BuildSettings(scene, refs.canvas);
    auto* sounds = scene.CreateObject("SoundsManager")->AddComponent<SoundsManager>();
    sounds->soundPlayer = scene.CreateObject("SoundPlayer")->AddComponent<AudioSource>();
    sounds->buttonSound = SoundBank::Get().click;
    scene.CreateObject("VibrationManager")->AddComponent<VibrationManager>();

    ScreensDesign::Build(scene, refs);
    // The switches belong to the home screen: in a fight the army bars take the top of the screen.
    if (Object* bar = scene.FindObject("SettingsBar"); bar && refs.homePanel)
        bar->transform().SetParent(&refs.homePanel->transform(), false);

    // Level progression and its label at the top of the screen.
    auto* levels = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    levels->levelNumberText = UiFactory::Label(scene, "LevelNumberText", refs.canvas,
                                               P{{0.5f, 1.0f}, {0.0f, -230.0f}, {600.0f, 110.0f}}, "Level 1", 72.0f,
                                               Palette::kText);

    BattleDesign::Build(scene, refs);
    WalletDesign::Build(scene, refs);
    RecruitDesign::Build(scene, refs);
    BoardDesign::Build(scene, refs);
    BattleDesign::AttachCombat(scene, refs);
    RecruitDesign::Wire(refs);
    RewardDesign::Build(scene, refs);
    ServicesDesign::Build(scene, refs);

    CoverTheBoard(scene, refs);

    GameLook::Apply(scene);
    scene.SetLateStart({refs.gameManager});
}
