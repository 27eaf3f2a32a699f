#include "scenes/RecruitDesign.h"

#include <string>

#include "board/ManagerAddingSoldier.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BoardFullHint.h"
#include "scenes/CoinBarGoal.h"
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
    // The soldier on the left; on the right what it is, and below that its price after its coin,
    // left-aligned a gap past the coin so that no price, however long, runs into it.
    Image* portrait =
        UiFactory::Panel(scene, "", button, P{{0.0f, 0.5f}, {72.0f, 4.0f}, {118.0f, 118.0f}}, Palette::kText);
    portrait->sprite = kind + "1";
    Text* name = UiFactory::Label(scene, kind + "Label", button, P{{0.5f, 0.5f}, {58.0f, 30.0f}, {176.0f, 50.0f}}, kind,
                                  38.0f, Palette::kText);
    name->outline = true;
    Image* coin = UiFactory::Panel(scene, "", button, P{{0.5f, 0.5f}, {-2.0f, -26.0f}, {42.0f, 42.0f}}, Palette::kGold);
    coin->sprite = "Coin";
    b.priceText = UiFactory::Label(scene, kind + "PriceText", button, P{{0.5f, 0.5f}, {89.0f, -26.0f}, {118.0f, 56.0f}},
                                   "50", 42.0f, Palette::kText);
    b.priceText->alignment = Text::Alignment::Left;
    // How much of the price the player holds: a bar under the button that runs to the price's coin
    // and turns green once the price is in hand.
    Image* track = UiFactory::Panel(scene, "", button, P{{0.5f, 0.0f}, {0.0f, -20.0f}, {260.0f, 22.0f}},
                                    Color(0.05f, 0.07f, 0.15f, 0.75f));
    track->sprite = "Bar";
    *coinBar = UiFactory::Panel(scene, kind + "CoinBarValue", &track->gameObject(),
                                P{{0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 22.0f}}, Palette::kGold);
    (*coinBar)->type = Image::ImageType::Filled;
    (*coinBar)->fillMethod = Image::FillMethod::Horizontal;
    (*coinBar)->sprite = "Bar";
    auto* goal = (*coinBar)->gameObject().AddComponent<CoinBarGoal>();
    goal->fill = *coinBar;
    goal->filling = Palette::kGold;
    goal->reached = Palette::kButtonGreen;
    Image* goalCoin = UiFactory::Panel(scene, "", &track->gameObject(), P{{1.0f, 0.5f}, {6.0f, 0.0f}, {44.0f, 44.0f}},
                                       Palette::kGold);
    goalCoin->sprite = "Coin";
    // The advert badge says what a watched advert gives: two soldiers. Its play sign is drawn, not
    // a glyph of the font.
    Image* badge = UiFactory::Panel(scene, kind + "AdObject", button, P{{1.0f, 1.0f}, {-44.0f, 4.0f}, {116.0f, 60.0f}},
                                    Palette::kButtonGreen);
    badge->sprite = "Badge";
    Image* play = UiFactory::Panel(scene, "", &badge->gameObject(), P{{0.5f, 0.5f}, {-30.0f, 0.0f}, {40.0f, 40.0f}},
                                   Palette::kText);
    play->sprite = "IconPlaySign";
    UiFactory::Label(scene, kind + "AdText", &badge->gameObject(), P{{0.5f, 0.5f}, {18.0f, 0.0f}, {66.0f, 54.0f}},
                     "\u00d72", 40.0f, Palette::kText)
        ->outline = true;
    b.adObject = &badge->gameObject();
    return b;
}

// The hint where the recruit buttons were, while the board is full: one at each side of the attack
// button, as the buttons were.
void BuildBoardFullHint(Scene& scene, Object* home, ManagerAddingSoldier* m) {
    Object* hint = UiFactory::Group(scene, "BoardFullHint", home);
    for (float sideX : {-360.0f, 360.0f}) {
        Image* plate = UiFactory::Panel(scene, "", hint,
                                        P{{0.5f, 0.0f}, {sideX, ScreensDesign::kAttackButtonCentreY}, {290.0f, 150.0f}},
                                        Color(0.05f, 0.07f, 0.15f, 0.8f));
        plate->sprite = "Badge";
        UiFactory::Label(scene, "", &plate->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {270.0f, 140.0f}},
                         "Board full:\nmerge!", 44.0f, Palette::kGold)
            ->outline = true;
    }
    hint->SetActive(false);
    auto* look = m->gameObject().AddComponent<BoardFullHint>();
    look->warriorButton = &m->warriorSoldierButton.button->gameObject();
    look->archerButton = &m->archerSoldierButton.button->gameObject();
    look->hint = hint;
}
}  // namespace

void RecruitDesign::Build(Scene& scene, GameSceneRefs& refs) {
    refs.managerAddingSoldier = scene.CreateObject("ManagerAddingSoldier")->AddComponent<ManagerAddingSoldier>();
    Object* home = refs.homePanel ? refs.homePanel : refs.canvas;
    ManagerAddingSoldier* m = refs.managerAddingSoldier;
    m->warriorSoldierButton = BuildButton(scene, home, "Warrior", -360.0f, &m->warriorCoinBarValue);
    m->archerSoldierButton = BuildButton(scene, home, "Archer", 360.0f, &m->archerCoinBarValue);
    BuildBoardFullHint(scene, home, m);
}

void RecruitDesign::Wire(GameSceneRefs& refs) {
    if (!refs.managerAddingSoldier) return;
    refs.managerAddingSoldier->tileManager = refs.tileManager;
    if (auto* hint = refs.managerAddingSoldier->gameObject().GetComponent<BoardFullHint>())
        hint->tileManager = refs.tileManager;
}
