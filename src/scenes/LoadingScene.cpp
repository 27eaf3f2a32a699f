/*
 * Lays out the loading screen under one canvas, then creates the loader that brings in the game
 * scene. The loader and the percent words sit on one object and are handed the same fill image, so
 * the bar is their only link: one is given it to move, the other reads it back.
 */
#include "scenes/LoadingScene.h"

#include "core/SceneLoadingManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameLook.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingPercent.h"
#include "scenes/Palette.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;
}  // namespace

void LoadingScene::Build(Scene& scene) {
    Object* canvas = UiFactory::Group(scene, "Canvas", nullptr);
    UiFactory::Panel(scene, "LoadingBackground", canvas, P{{0.5f, 0.5f}, {0.0f, 0.0f}, {UiFactory::kWholeScreen, UiFactory::kWholeScreen}},
                     Palette::kPanel);
    UiFactory::Label(scene, "LoadingTitle", canvas, P{{0.5f, 0.5f}, {0.0f, 260.0f}, {960.0f, 200.0f}}, "WARMERGE",
                     150.0f, Palette::kGold)
        ->outline = true;

    Image* bar = UiFactory::Panel(scene, "LoadingBar", canvas, P{{0.5f, 0.5f}, {0.0f, -200.0f}, {760.0f, 70.0f}},
                                  Palette::kShadow);
    // Smaller than the bar by 20 units each way, 740 by 50 inside 760 by 70, which leaves a rim of
    // 10 on every side.
    Image* fill = UiFactory::Panel(scene, "LoadingBarValue", &bar->gameObject(),
                                   P{{0.5f, 0.5f}, {0.0f, 0.0f}, {740.0f, 50.0f}}, Palette::kGold);
    fill->type = Image::ImageType::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Starts empty, in step with the "Loading... 0%" written below, so the first picture agrees
    // with itself.
    fill->SetFillAmount(0.0f);
    Text* words = UiFactory::Label(scene, "LoadingText", canvas, P{{0.5f, 0.5f}, {0.0f, -300.0f}, {760.0f, 90.0f}},
                                   "Loading... 0%", 56.0f, Palette::kText);
    // The game's icon over its name.
    Image* icon = UiFactory::Panel(scene, "LoadingIcon", canvas, P{{0.5f, 0.5f}, {0.0f, 560.0f}, {360.0f, 360.0f}},
                                   Palette::kText);
    icon->sprite = "AppIcon";

    auto* loader = scene.CreateObject("SceneLoadingManager")->AddComponent<SceneLoadingManager>();
    loader->sceneName = GameScene::kName;
    loader->delayTimeToStart = 1.0f;
    loader->loadingBarValue = fill;
    auto* percent = loader->gameObject().AddComponent<LoadingPercent>();
    // Both pointers are needed: the words stay as built if either is null.
    percent->bar = fill;
    percent->label = words;
    GameLook::Apply(scene);
}

SceneManager::Definition LoadingScene::Definition() {
    return [] { return std::vector<SceneManager::BuildStep>{&LoadingScene::Build}; };
}
