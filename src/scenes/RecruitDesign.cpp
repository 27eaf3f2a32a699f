#include "scenes/RecruitDesign.h"

#include <string>

#include "board/ManagerAddingSoldier.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/Palette.h"
#include "scenes/ScreensDesign.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

// One recruit button: "Warrior" gives WarriorButton, WarriorPriceText, WarriorAdObject and
// WarriorCoinBarValue. It stands beside the attack button, sideX from the screen's middle, so that
// the three keep together on a wider screen.
SoldierButton BuildButton(Scene& scene, Object* home, const std::string& kind, float sideX, Image** coinBar) {
    SoldierButton b;
    b.button = UiFactory::MakeButton(scene, kind + "Button", home,
                                     P{{0.5f, 0.0f}, {sideX, ScreensDesign::kAttackButtonCentreY}, {300.0f, 170.0f}},
                                     Palette::kButtonBlue, "Button");
    Object* button = &b.button->gameObject();
    // The soldier on the left, its price on the right.
    Image* portrait = UiFactory::Panel(scene, "", button, P{{0.0f, 0.5f}, {72.0f, 4.0f}, {118.0f, 118.0f}}, Palette::kText);
    portrait->sprite = kind + "1";
    Image* coin = UiFactory::Panel(scene, "", button, P{{0.5f, 0.5f}, {22.0f, 0.0f}, {46.0f, 46.0f}}, Palette::kGold);
    coin->sprite = "Coin";
    b.priceText = UiFactory::Label(scene, kind + "PriceText", button, P{{0.5f, 0.5f}, {92.0f, 0.0f}, {100.0f, 60.0f}},
                                   "50", 46.0f, Palette::kText);
    // How much of the price the player holds, as a bar under the button.
    UiFactory::Panel(scene, "", button, P{{0.5f, 0.0f}, {0.0f, -20.0f}, {260.0f, 22.0f}}, Palette::kShadow);
    *coinBar = UiFactory::Panel(scene, kind + "CoinBarValue", button, P{{0.5f, 0.0f}, {0.0f, -20.0f}, {260.0f, 22.0f}},
                                Palette::kGold);
    (*coinBar)->type = Image::ImageType::Filled;
    (*coinBar)->fillMethod = Image::FillMethod::Horizontal;
    Image* badge = UiFactory::Panel(scene, kind + "AdObject", button, P{{1.0f, 1.0f}, {-12.0f, -12.0f}, {72.0f, 56.0f}},
                                    Palette::kButtonGreen);
    badge->sprite = "IconAd";
    b.adObject = &badge->gameObject();
    return b;
}
}  // namespace

void RecruitDesign::Build(Scene& scene, GameSceneRefs& refs) {
    refs.managerAddingSoldier = scene.CreateObject("ManagerAddingSoldier")->AddComponent<ManagerAddingSoldier>();
    Object* home = refs.homePanel ? refs.homePanel : refs.canvas;
    ManagerAddingSoldier* m = refs.managerAddingSoldier;
    m->warriorSoldierButton = BuildButton(scene, home, "Warrior", -360.0f, &m->warriorCoinBarValue);
    m->archerSoldierButton = BuildButton(scene, home, "Archer", 360.0f, &m->archerCoinBarValue);
}

void RecruitDesign::Wire(GameSceneRefs& refs) {
    if (refs.managerAddingSoldier) refs.managerAddingSoldier->tileManager = refs.tileManager;
}
