/*
 * Builds the objects, screens and click connections of the coin chest and the chance chests, and
 * leaves the behaviour to the components it attaches. Build makes the managers first, then the
 * chest in the world, then the screens, because the later steps read the controller and the
 * manager that the earlier ones put in refs. Wire comes after Build and makes the links to
 * components that Build does not create. Dump only reads the key count.
 */
#include "scenes/ChestDesign.h"

#include <string>

#include "board/ManagerAddingSoldier.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/input/PointerTargetSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/BestPrizeChanceChestManager.h"
#include "rewards/ChanceChest.h"
#include "rewards/ChanceChestManager.h"
#include "rewards/ChestKeyManager.h"
#include "rewards/CoinChestController.h"
#include "scenes/ChanceChestLook.h"
#include "scenes/ChanceChestStates.h"
#include "scenes/ChestTapGate.h"
#include "scenes/CoinChestLook.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/Models.h"
#include "scenes/Palette.h"
#include "scenes/UiFactory.h"
#include "services/ButtonSound.h"

namespace {
using P = UiFactory::Placement;

// The coin chest crosses the field between the two boards, just beyond the player's, from the left
// edge of the screen to the right one: 13.9 units, so 13.9 seconds at its pace.
const Vector3 kChestStart{-6.95f, 1.0f, 6.0f};
const Vector3 kChestEnd{6.95f, 1.0f, 6.0f};
constexpr float kChestScale = 1.3f;             // big enough to spot and to hit from across the field
// This box sits on the chest's root while kChestScale is applied to a child, so a change of scale
// does not resize it; the two have to be adjusted together.
const Vector3 kChestTapSize{2.2f, 1.9f, 1.6f};  // a little larger than the chest: a finger is not a pin
const Color kWood{0.78f, 0.52f, 0.28f, 1.0f};

// The placing of the grid subtracts 1 from the row and the column, which centres it only for three
// of each; other counts need that offset changed too.
constexpr int kChanceChestRows = 3;
constexpr int kChanceChestColumns = 3;
// The distance between the centres of neighbouring chests. Each slot is 250 wide, which leaves a
// gap of 40.
constexpr float kChestCell = 290.0f;

// The root carries the collider and the controller, and the parts that are seen hang below it.
// Under the root, one object is switched on and off, the next carries the look and the shadow, and
// the innermost holds the fixed turn and scale, so a movement of the outer objects does not
// overwrite them.
Object* BuildCoinChest(Scene& scene, GameSceneRefs& refs) {
    // The two end points are siblings of the chest, not its children, so they stay where they are
    // when the chest moves between them.
    Object* start = scene.CreateObject("StartPoint", refs.world);
    start->transform().SetPosition(kChestStart);
    Object* end = scene.CreateObject("EndPoint", refs.world);
    end->transform().SetPosition(kChestEnd);

    Object* chest = scene.CreateObject("CoinChest", refs.world);
    chest->transform().SetPosition(kChestStart);
    auto* collider = chest->AddComponent<BoxCollider>();
    collider->size = kChestTapSize;
    collider->center = Vector3(0.0f, 0.5f, 0.0f);
    collider->isTrigger = true;

    Object* visible = scene.CreateObject("ChestObject", chest);
    Object* model = scene.CreateObject("", visible);
    // Turned a little towards the camera's left, so that its side shows as it drifts.
    Object* turned = scene.CreateObject("", model);
    turned->transform().SetLocalRotation(Math::Euler(Vector3(-8.0f, -10.0f, 0.0f)));
    turned->transform().SetLocalScale(Vector3(kChestScale));
    Models::BuildCoinChestModel(scene, turned);
    model->AddComponent<CoinChestLook>();
    // Its shadow on the grass shows that it flies, and how high.
    auto* shadow = model->AddComponent<BlobShadow>();
    shadow->radius = 0.9f;
    shadow->opacity = 0.35f;
    // The model, its look and its shadow all hang below this object, so one switch hides them
    // together. The root stays active, and with it the controller that holds this object as
    // chestObject.
    visible->SetActive(false);

    auto* controller = chest->AddComponent<CoinChestController>();
    controller->chestObject = visible;
    controller->startPoint = start;
    controller->endPoint = end;
    refs.coinChestController = controller;
    return chest;
}

// The message a tapped coin chest opens: the gift, the advert that pays it, and a way out.
void BuildChestMessage(Scene& scene, GameSceneRefs& refs) {
    // BuildCoinChest has to run first, since it puts the controller into refs and this function
    // uses it without a null check.
    CoinChestController* controller = refs.coinChestController;
    Image* card = nullptr;
    // The overlay comes back as the whole message and its card through the last argument. The
    // contents hang on the card, while showing and hiding goes through the message.
    Object* message = UiFactory::Overlay(scene, "ChestMessage", "ChestCard", {900.0f, 900.0f}, refs.canvas, &card);
    Object* cardObject = &card->gameObject();
    UiFactory::Label(scene, "ChestTitleText", cardObject, P{{0.5f, 1.0f}, {0.0f, -95.0f}, {820.0f, 120.0f}},
                     "A CHEST OF COINS!", 72.0f, Palette::kButton)
        ->outline = true;
    Image* picture =
        UiFactory::Panel(scene, "ChestPicture", cardObject, P{{0.5f, 1.0f}, {0.0f, -300.0f}, {280.0f, 280.0f}}, kWood);
    picture->sprite = "IconChestOpen";
    Image* coin = UiFactory::Panel(scene, "ChestCoinTransform", cardObject,
                                   P{{0.5f, 1.0f}, {-150.0f, -520.0f}, {110.0f, 110.0f}}, Palette::kGold);
    coin->sprite = "Coin";
    Text* gift = UiFactory::Label(scene, "ChestCoinText", cardObject,
                                  P{{0.5f, 1.0f}, {60.0f, -520.0f}, {360.0f, 130.0f}}, "+10", 96.0f, Palette::kGold);
    gift->outline = true;

    // Claim and close share one row that is centred on the card: this button spans -375 to 185 and
    // the close button 205 to 375, so widening either one means moving both.
    Button* claim = UiFactory::MakeButton(scene, "ChestAdButton", cardObject,
                                          P{{0.5f, 0.0f}, {-95.0f, 150.0f}, {560.0f, 170.0f}}, Palette::kButtonGreen);
    Image* adIcon = UiFactory::Panel(scene, "", &claim->gameObject(), P{{0.0f, 0.5f}, {80.0f, 0.0f}, {90.0f, 72.0f}},
                                     Palette::kText);
    adIcon->sprite = "IconAd";
    UiFactory::Label(scene, "ChestAdText", &claim->gameObject(), P{{0.5f, 0.5f}, {45.0f, 0.0f}, {420.0f, 150.0f}},
                     "CLAIM", 72.0f, Palette::kText)
        ->outline = true;
    claim->onClick.Subscribe(Action<>::Bind(controller, &CoinChestController::GiveChestCoin));
    Button* close =
        UiFactory::MakeButton(scene, "ChestCloseButton", cardObject,
                              P{{0.5f, 0.0f}, {290.0f, 150.0f}, {170.0f, 170.0f}}, Palette::kButtonRed, "IconClose");
    // Closing only hides the message and does not call the controller. The lambda keeps the
    // pointer to the message by value, because the local variable is gone by the time of a click.
    close->onClick.Subscribe(Action<>([message] { message->SetActive(false); }));

    controller->chestCoinTransform = &coin->gameObject();
    controller->chestMessage = message;
    controller->chestCoinText = gift;
}

// The key count on the home screen, in the right column under the cards and the shop.
Text* BuildHomeKeys(Scene& scene, GameSceneRefs& refs) {
    // Without a home panel the key count goes straight onto the canvas, and then it does not hide
    // along with the home screen.
    Object* parent = refs.homePanel ? refs.homePanel : refs.canvas;
    Image* plate = UiFactory::Panel(scene, "KeyPanel", parent, P{{1.0f, 1.0f}, {-100.0f, -505.0f}, {170.0f, 96.0f}},
                                    Palette::kPanel);
    Image* key = UiFactory::Panel(scene, "", &plate->gameObject(), P{{0.0f, 0.5f}, {50.0f, 0.0f}, {84.0f, 84.0f}},
                                  Palette::kGold);
    key->sprite = "IconKey";
    // The text is returned, not stored, because the key manager is not passed in here; Build adds
    // it to the manager's keyTexts.
    return UiFactory::Label(scene, "KeyText0", &plate->gameObject(), P{{1.0f, 0.5f}, {-50.0f, 0.0f}, {80.0f, 90.0f}},
                            "0", 60.0f, Palette::kText);
}

// The index goes into the name, and the named parts carry that name as a prefix, as in
// ChanceChest4.CoinText, which keeps the parts of the nine chests apart. The animator, the chest
// and its look all sit on the slot's object and share one animator, so the look follows whatever
// state the chest brings about.
ChanceChest* BuildChanceChest(Scene& scene, Object* parent, int index, Vector2 at) {
    const std::string name = "ChanceChest" + std::to_string(index);
    Image* slot = UiFactory::Panel(scene, name, parent, P{{0.5f, 0.5f}, at, {250.0f, 250.0f}}, Palette::kPanel);
    slot->sprite = "Badge";
    Object* root = &slot->gameObject();
    Image* picture = UiFactory::Panel(scene, "", root, P{{0.5f, 0.5f}, {0.0f, -20.0f}, {210.0f, 210.0f}}, kWood);
    picture->sprite = "IconChest";

    // What springs out of it: coins with their amount, or the best prize.
    Object* content = UiFactory::Group(scene, "", root);
    // Coins and prize are two alternatives inside one content object. The look switches the
    // content as a whole, and which of the two shows within it is a separate choice made through
    // coinObject and bestPrizeObject.
    Object* coins = UiFactory::Group(scene, name + ".CoinObject", content);
    Image* coin = UiFactory::Panel(scene, name + ".CoinTransform", coins,
                                   P{{0.5f, 0.5f}, {0.0f, 50.0f}, {110.0f, 110.0f}}, Palette::kGold);
    coin->sprite = "Coin";
    Text* amount = UiFactory::Label(scene, name + ".CoinText", coins, P{{0.5f, 0.5f}, {0.0f, -60.0f}, {250.0f, 90.0f}},
                                    "", 64.0f, Palette::kGold);
    amount->outline = true;
    Object* prize = UiFactory::Group(scene, name + ".BestPrizeObject", content);
    Image* glow = UiFactory::Panel(scene, "", prize, P{{0.5f, 0.5f}, {0.0f, 20.0f}, {190.0f, 190.0f}}, Palette::kGold);
    glow->sprite = "Circle";
    Image* prizeImage = UiFactory::Panel(scene, name + ".BestPrizeImage", prize,
                                         P{{0.5f, 0.5f}, {0.0f, 20.0f}, {150.0f, 150.0f}}, Palette::kText);
    // The coins stay switched on and the prize is switched off, so a chest shows coins unless
    // something changes that. The content around them starts hidden, as the chest starts closed.
    prize->SetActive(false);
    content->SetActive(false);

    // A transparent panel of the slot's full size takes the touch. It is an object of its own, so
    // it can be switched off without hiding the chest's picture.
    Image* hit = UiFactory::Panel(scene, name + ".ButtonObject", root, P{{0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 250.0f}},
                                  Palette::kTransparent, true);
    auto* button = hit->gameObject().AddComponent<Button>();
    hit->gameObject().AddComponent<ButtonSound>();

    auto* animator = root->AddComponent<Animator>();
    animator->controller = ChanceChestStates::Controller();
    auto* chest = root->AddComponent<ChanceChest>();
    chest->animator = animator;
    chest->ButtonObject = &hit->gameObject();
    chest->coinObject = coins;
    chest->coinText = amount;
    chest->coinTransform = &coin->gameObject();
    chest->bestPrizeObject = prize;
    chest->bestPrizeImage = prizeImage;
    button->onClick.Subscribe(Action<>::Bind(chest, &ChanceChest::OpenChest));

    auto* look = root->AddComponent<ChanceChestLook>();
    look->animator = animator;
    look->chestImage = picture;
    look->content = content;
    // The look takes the sizes given above as the full size of the pop. The coin and the prize
    // pictures are both listed, so the same spring serves whichever of the two is showing.
    look->popImages = {coin, glow, prizeImage};
    look->popTexts = {amount};
    return chest;
}

void BuildChanceChestPanel(Scene& scene, GameSceneRefs& refs, ChestKeyManager* keys,
                           BestPrizeChanceChestManager* best) {
    // Build must have stored the manager in refs before this call, since the grid and the buttons
    // below use it unchecked.
    ChanceChestManager* manager = refs.chanceChestManager;
    // A shade over the whole screen that takes every touch: the board and its buttons wait.
    // The panel keeps the reference screen's size, which its contents lay out on; its shade reaches
    // past the edges of any taller or wider screen.
    Image* shade =
        UiFactory::Panel(scene, "ChanceChestPanel", refs.canvas, P{{0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f}},
                         Palette::kTransparent, true);
    Object* panel = &shade->gameObject();
    UiFactory::Panel(scene, "", panel, P{{0.5f, 0.5f}, {0.0f, 0.0f}, {UiFactory::kWholeScreen, UiFactory::kWholeScreen}},
                     Color(0.04f, 0.05f, 0.10f, 0.90f), true);
    UiFactory::Label(scene, "ChanceChestTitleText", panel, P{{0.5f, 1.0f}, {0.0f, -230.0f}, {1000.0f, 130.0f}},
                     "CHANCE CHESTS", 96.0f, Palette::kGold)
        ->outline = true;

    // The keys left to spend.
    Image* keyPlate = UiFactory::Panel(scene, "ChanceKeyPanel", panel,
                                       P{{0.5f, 1.0f}, {-250.0f, -390.0f}, {240.0f, 110.0f}}, Palette::kPanel);
    Image* key = UiFactory::Panel(scene, "", &keyPlate->gameObject(), P{{0.0f, 0.5f}, {60.0f, 0.0f}, {96.0f, 96.0f}},
                                  Palette::kGold);
    key->sprite = "IconKey";
    // Build adds the home screen's text first, so KeyText0 and KeyText1 enter the list in the
    // order of their numbers.
    keys->keyTexts.push_back(UiFactory::Label(scene, "KeyText1", &keyPlate->gameObject(),
                                              P{{1.0f, 0.5f}, {-60.0f, 0.0f}, {100.0f, 100.0f}}, "0", 72.0f,
                                              Palette::kText));

    // The best prize this showing hides in one of the chests.
    Image* preview = UiFactory::Panel(scene, "BestPrizePanel", panel,
                                      P{{0.5f, 1.0f}, {170.0f, -390.0f}, {420.0f, 150.0f}}, Palette::kPanel);
    UiFactory::Label(scene, "BestPrizeText", &preview->gameObject(), P{{0.0f, 0.5f}, {130.0f, 0.0f}, {240.0f, 120.0f}},
                     "BEST\nPRIZE", 44.0f, Palette::kGold);
    Image* previewGlow = UiFactory::Panel(scene, "", &preview->gameObject(),
                                          P{{1.0f, 0.5f}, {-80.0f, 0.0f}, {130.0f, 130.0f}}, Palette::kGold);
    previewGlow->sprite = "Circle";
    Image* previewImage = UiFactory::Panel(scene, "BestPrizeImage", &preview->gameObject(),
                                           P{{1.0f, 0.5f}, {-80.0f, 0.0f}, {100.0f, 100.0f}}, Palette::kText);
    // The best-prize manager gets the whole plate to show or hide and the inner image to fill. The
    // caption and the glow stay as built, and the plate starts hidden.
    best->bestPrizePanel = &preview->gameObject();
    best->bestPrizeImage = previewImage;
    preview->gameObject().SetActive(false);

    // Nine chests, three rows of three.
    Object* grid = UiFactory::Group(scene, "ChanceChestGrid", panel);
    for (int r = 0; r < kChanceChestRows; ++r) {
        for (int c = 0; c < kChanceChestColumns; ++c) {
            // Columns land at x = -290, 0 and 290, and rows at y = 350, 60 and -230 from the top
            // down. The 60 lifts the whole grid a little above the panel's centre.
            const Vector2 at((static_cast<float>(c) - 1.0f) * kChestCell,
                             60.0f - (static_cast<float>(r) - 1.0f) * kChestCell);
            // Chests are numbered row by row: row 1, column 2 gives 1 * 3 + 2 = 5. They enter the
            // manager's list in that same order.
            manager->chanceChests.push_back(BuildChanceChest(scene, grid, r * kChanceChestColumns + c, at));
        }
    }

    // Three more keys for an advert, and the way out.
    Button* refill = UiFactory::MakeButton(scene, "KeyButtonObject", panel,
                                           P{{0.5f, 0.0f}, {0.0f, 470.0f}, {620.0f, 170.0f}}, Palette::kButtonGreen);
    Image* adIcon = UiFactory::Panel(scene, "", &refill->gameObject(), P{{0.0f, 0.5f}, {80.0f, 0.0f}, {90.0f, 72.0f}},
                                     Palette::kText);
    adIcon->sprite = "IconAd";
    UiFactory::Label(scene, "KeyButtonText", &refill->gameObject(), P{{0.5f, 0.5f}, {45.0f, 0.0f}, {460.0f, 150.0f}},
                     "+3 KEYS", 72.0f, Palette::kText)
        ->outline = true;
    refill->onClick.Subscribe(Action<>::Bind(manager, &ChanceChestManager::FullKey));
    Button* noThanks = UiFactory::MakeButton(scene, "NoThanksButtonObject", panel,
                                             P{{0.5f, 0.0f}, {0.0f, 300.0f}, {420.0f, 110.0f}}, Palette::kTransparent);
    UiFactory::Label(scene, "NoThanksText", &noThanks->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 100.0f}},
                     "No thanks", 60.0f, Palette::kText);
    noThanks->onClick.Subscribe(Action<>::Bind(manager, &ChanceChestManager::CloseChanceChestPanel));

    manager->chanceChestPanel = panel;
    manager->keyButtonObject = &refill->gameObject();
    manager->noThanksButtonObject = &noThanks->gameObject();
    // Both buttons are switched off on their own as well as with the panel, so showing the panel
    // does not bring them up; each has to be switched on separately through the manager's
    // pointers.
    refill->gameObject().SetActive(false);
    noThanks->gameObject().SetActive(false);
    panel->SetActive(false);
}
}  // namespace

// Meant to run once per scene: each call creates new managers, a new chest and new screens, and
// points refs at the newest ones. Only the pointer system is checked for first, so one that is
// already there is shared.
void ChestDesign::Build(Scene& scene, GameSceneRefs& refs) {
    // The coin chest is pressed as a finger presses things in the world: through its collider.
    if (!scene.GetSystem<PointerTargetSystem>()) scene.AddSystem<PointerTargetSystem>();
    auto* keys = scene.CreateObject("ChestKeyManager")->AddComponent<ChestKeyManager>();
    auto* best = scene.CreateObject("BestPrizeChanceChestManager")->AddComponent<BestPrizeChanceChestManager>();
    refs.chanceChestManager = scene.CreateObject("ChanceChestManager")->AddComponent<ChanceChestManager>();
    // Before the chest, so that the chest reads this frame's answer.
    auto* gate = scene.CreateObject("ChestTapGate")->AddComponent<ChestTapGate>();
    BuildCoinChest(scene, refs);
    // The gate is created before the chest it watches, so the controller can only be handed over
    // here. Its drag switch is still unset and comes with Wire.
    gate->coinChestController = refs.coinChestController;

    // The screens lie over the home screen but under the coin counter, which the coins they pay
    // fly into.
    keys->keyTexts.push_back(BuildHomeKeys(scene, refs));
    BuildChestMessage(scene, refs);
    BuildChanceChestPanel(scene, refs, keys, best);
}

// The pointers are copied at the moment of the call, so refs must already hold the recruit manager
// and the drag switch; a later change in refs does not reach these components. A missing recruit
// manager or gate is skipped without stopping the other link.
void ChestDesign::Wire(Scene& scene, GameSceneRefs& refs) {
    if (refs.managerAddingSoldier) refs.managerAddingSoldier->coinChestController = refs.coinChestController;
    if (auto* gate = scene.Find<ChestTapGate>()) gate->soldierDrag = refs.soldierDrag;
}

void ChestDesign::Dump(Scene& scene, nlohmann::ordered_json& state) {
    // Without a key manager in the scene the entry is left out, so a reader can tell a missing
    // manager from a count of 0.
    if (const ChestKeyManager* keys = scene.Find<ChestKeyManager>()) state["keys"] = keys->keyCount();
}
