#include "scenes/GameScene.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/SoldierDrag.h"
#include "core/GameEventsManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SaveGuard.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/SpriteLibrary.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInputSystem.h"
#include "presentation/TutorialManager.h"
#include "scenes/BattleDesign.h"
#include "scenes/BoardDesign.h"
#include "scenes/BoosterDesign.h"
#include "scenes/ChestDesign.h"
#include "scenes/EnvironmentDesign.h"
#include "scenes/GameLook.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/GameSprites.h"
#include "scenes/MessageDesign.h"
#include "scenes/Palette.h"
#include "scenes/RecruitDesign.h"
#include "scenes/RewardDesign.h"
#include "scenes/ScreensDesign.h"
#include "scenes/ServicesDesign.h"
#include "scenes/SoundBank.h"
#include "scenes/TutorialDesign.h"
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
    Button* sound =
        UiFactory::MakeButton(scene, "SoundButton", bar, P{{0.0f, 1.0f}, {80.0f, -230.0f}, {110.0f, 110.0f}},
                              Palette::kButtonBlue, "IconSound");
    Button* vibration =
        UiFactory::MakeButton(scene, "VibrationButton", bar, P{{0.0f, 1.0f}, {80.0f, -360.0f}, {110.0f, 110.0f}},
                              Palette::kButtonBlue, "IconVibration");
    settings->soundOn = &UiFactory::Panel(scene, "SoundOn", &sound->gameObject(),
                                          P{{0.5f, 0.5f}, {0, 0}, {70.0f, 70.0f}}, Palette::kText)
                             ->gameObject();
    settings->vibrationOn = &UiFactory::Panel(scene, "VibrationOn", &vibration->gameObject(),
                                              P{{0.5f, 0.5f}, {0, 0}, {70.0f, 70.0f}}, Palette::kText)
                                 ->gameObject();
    sound->onClick.Subscribe(Action<>::Bind(settings, &Settings::SoundBtn));
    vibration->onClick.Subscribe(Action<>::Bind(settings, &Settings::VibrationBtn));
}
// The save notice lies over everything else, just under the level label and between the side
// buttons; it blocks no press, so the game plays on under it.
void BuildSaveGuard(Scene& scene, GameSceneRefs& refs) {
    auto* guard = scene.CreateObject("SaveGuard")->AddComponent<SaveGuard>();
    Image* notice = UiFactory::Panel(scene, "SaveProblemNotice", refs.canvas,
                                     P{{0.5f, 1.0f}, {0.0f, -345.0f}, {760.0f, 90.0f}}, Palette::kButtonRed);
    guard->saveProblemNotice = &notice->gameObject();
    guard->saveProblemText =
        UiFactory::Label(scene, "SaveProblemText", &notice->gameObject(),
                         P{{0.5f, 0.5f}, {0.0f, 0.0f}, {740.0f, 76.0f}}, SaveGuard::kCannotSave, 34.0f, Palette::kText);
    notice->gameObject().SetActive(false);
}
// Dragging is for the time between fights, with nothing over the board: the result and reward
// panels, the house banner, the review request, the coin chest's message, the chance chests and
// full-screen adverts all cover it.
void CoverTheBoard(Scene& scene, GameSceneRefs& refs) {
    if (!refs.soldierDrag) return;
    GameManager* gm = refs.gameManager;
    refs.soldierDrag->boardCovers.push_back([gm] { return gm->gameStatus() != GameManager::GameStatus::Idle; });
    for (const char* name : {"GameOverPanel", "LevelWinPanel", "RewardPanel", "BannerPanelObject", "ReviewMessage",
                             "NewCardMessageObject", "NewEnvironmentMessage", "NewBoosterMessage",
                             "NoInternetMessageObject", "ChestMessage", "ChanceChestPanel"}) {
        if (Object* panel = scene.FindObject(name))
            refs.soldierDrag->boardCovers.push_back([panel] { return panel->activeInHierarchy(); });
    }
    refs.soldierDrag->boardCovers.push_back([] {
        AdManager* ads = AdManager::Instance();
        return ads && ads->IsBlockingBoard();
    });
}
// The parts of the design. The game manager's part comes first: every other component subscribes
// through it at its creation, so the order of the parts below is the order of their callbacks on
// each level event. A new part of the game takes its place in this list with one line.
void BuildManagers(Scene& scene, GameSceneRefs& refs) {
    scene.AddSystem<UiInputSystem>();
    Object* gm = scene.CreateObject("GameManager");
    refs.gameManager = gm->AddComponent<GameManager>();
    refs.gameManager->gameEventsManager = scene.CreateObject("GameEventsManager")->AddComponent<GameEventsManager>();
    refs.canvas = UiFactory::Group(scene, "Canvas", nullptr);
    refs.world = scene.CreateObject("World");
}

// In the window the game's clips are synthesised here, during the loading wait, so that the first
// sounds of play wait for nothing; a scene nobody draws plays into a recording and never needs them.
void BuildSounds(Scene& scene, GameSceneRefs& refs) {
    if (scene.drawn()) SoundBank::Get().Synthesise();
    BuildSettings(scene, refs.canvas);
    auto* sounds = scene.CreateObject("SoundsManager")->AddComponent<SoundsManager>();
    sounds->soundPlayer = scene.CreateObject("SoundPlayer")->AddComponent<AudioSource>();
    sounds->buttonSound = SoundBank::Get().click;
    scene.CreateObject("VibrationManager")->AddComponent<VibrationManager>();
}

void BuildScreens(Scene& scene, GameSceneRefs& refs) {
    ScreensDesign::Build(scene, refs);
    // The switches belong to the home screen: in a fight the army bars take the top of the screen.
    if (Object* bar = scene.FindObject("SettingsBar"); bar && refs.homePanel)
        bar->transform().SetParent(&refs.homePanel->transform(), false);
}

// Level progression and its label at the top of the screen.
void BuildLevels(Scene& scene, GameSceneRefs& refs) {
    auto* levels = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    levels->levelNumberText =
        UiFactory::Label(scene, "LevelNumberText", refs.canvas, P{{0.5f, 1.0f}, {0.0f, -230.0f}, {600.0f, 110.0f}},
                         "Level 1", 72.0f, Palette::kText);
}

void WireRecruiting(Scene&, GameSceneRefs& refs) { RecruitDesign::Wire(refs); }

// The finishing pass: the look of every image built so far, and the late starts: the first level
// loads after every other start, and the tutorial starts right after it, on its board.
void FinishLook(Scene& scene, GameSceneRefs& refs) {
    GameLook::Apply(scene);
    std::vector<Component*> late{refs.gameManager};
    if (refs.tutorialManager) late.push_back(refs.tutorialManager);
    scene.SetLateStart(std::move(late));
}
}  // namespace

const std::vector<GameScene::Part>& GameScene::Parts() {
    static const std::vector<Part> parts = {
        {"managers", &BuildManagers},
        {"sounds", &BuildSounds},
        {"screens", &BuildScreens},
        // The battlefields of the groups of ten levels, and the row of level indicators on the home screen.
        {"environments", &EnvironmentDesign::Build},
        {"levels", &BuildLevels},
        {"chests", &ChestDesign::Build},
        {"battle", &BattleDesign::Build},
        {"wallet", &WalletDesign::Build},
        {"recruiting", &RecruitDesign::Build},
        {"board", &BoardDesign::Build},
        {"combat", &BattleDesign::AttachCombat},
        {"recruit buttons", &WireRecruiting},
        {"chest wiring", &ChestDesign::Wire},
        {"rewards", &RewardDesign::Build},
        // After the wallet: every shop row listens to it from its creation.
        {"boosters", &BoosterDesign::Build},
        // The announcements lie over the result and reward screens they may open on.
        {"messages", &MessageDesign::BuildMessages},
        {"services", &ServicesDesign::Build},
        // The next level comes in through a shade over everything built so far.
        {"level transition", &RewardDesign::BuildLevelTransition},
        {"tutorial", &TutorialDesign::Build},
        // Over everything: while the player is offline from level 3 on, nothing else can be used.
        {"no-internet notice", &MessageDesign::BuildNoInternetNotice},
        {"board covers", &CoverTheBoard},
        {"save notice", &BuildSaveGuard},
        {"test adverts", &ServicesDesign::BuildTestAdverts},
        {"look", &FinishLook},
    };
    return parts;
}

SceneManager::Definition GameScene::Definition() {
    return [] {
        // In a window the game's pictures are painted while the bar fills, one a step, rather than
        // all in the first frame of the game, where they would stall it.
        GameSprites::RegisterAll();
        std::vector<SceneManager::BuildStep> steps;
        for (const std::string& name : SpriteLibrary::Names(Sprite::Kind::Bitmap))
            steps.push_back([name](Scene& scene) {
                if (const Sprite* sprite = SpriteLibrary::Find(name); sprite && scene.drawn() && sprite->paintAhead)
                    sprite->paintAhead();
            });
        // What the parts hand over lives as long as the load's steps.
        auto refs = std::make_shared<GameSceneRefs>();
        for (const Part& part : Parts())
            steps.push_back([refs, part](Scene& scene) {
                const auto begin = std::chrono::steady_clock::now();
                part.build(scene, *refs);
                const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin);
                Log::Debug("the game scene's {} built in {:.1f} ms", part.name, took.count());
            });
        return steps;
    };
}

void GameScene::Build(Scene& scene) {
    GameSceneRefs refs;
    for (const Part& part : Parts()) part.build(scene, refs);
}
