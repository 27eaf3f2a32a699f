#include "scenes/BoosterDesign.h"

#include <string>

#include "board/SoldierDrag.h"
#include "boosters/Booster.h"
#include "boosters/BoosterButton.h"
#include "boosters/BoosterItem.h"
#include "boosters/BoosterManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BoosterEffect.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/Palette.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

const Color kLockShade{0.16f, 0.17f, 0.23f, 1.0f};
const Color kLockedIcon{0.45f, 0.45f, 0.50f, 1.0f};
const Color kBarBack{0.10f, 0.10f, 0.14f, 0.55f};
const Color kMaxPlate{0.52f, 0.54f, 0.60f, 1.0f};
const Color kDim{0.02f, 0.03f, 0.08f, 0.55f};

constexpr float kItemWidth = 940.0f;
constexpr float kItemHeight = 206.0f;
constexpr float kItemStep = 222.0f;
// The buy and upgrade controls stand this far in from the row's right edge (their centres), so that
// the advert badge on the upgrade control's corner stays within the row and its lock hides it too.
constexpr float kControlX = -122.0f;

// A count on a red badge: one object, so that hiding the count hides its badge too.
Text* CountBadge(Scene& scene, const std::string& name, Object* parent, const P& at) {
    Object* o = scene.CreateObject(name, parent);
    auto* badge = o->AddComponent<Image>();
    badge->anchor = at.anchor;
    badge->offset = at.offset;
    badge->size = at.size;
    badge->color = Palette::kButtonRed;
    badge->sprite = "Badge";
    badge->raycastTarget = false;
    auto* count = o->AddComponent<Text>();
    count->anchor = at.anchor;
    count->offset = at.offset + Vector2(0.0f, 2.0f);
    count->size = Vector2(at.size.x, at.size.y * 0.88f);
    count->fontSize = at.size.y * 0.62f;
    count->outline = true;
    return count;
}

// One shop row: "BoosterItem0" with its icon, name, level bar and count on the left, the buy and
// upgrade controls on the right, and the lock over all of it.
BoosterItem* BuildItem(Scene& scene, Object* parent, int n, float y) {
    const std::string name = "BoosterItem" + std::to_string(n);
    Image* row = UiFactory::Panel(scene, name, parent, P{{0.5f, 1.0f}, {0.0f, y}, {kItemWidth, kItemHeight}},
                                  Palette::kPanelLight);
    row->sprite = "PanelLight";
    Object* r = &row->gameObject();
    auto* item = r->AddComponent<BoosterItem>();

    Image* frame = UiFactory::Panel(scene, "", r, P{{0.0f, 0.5f}, {110.0f, 0.0f}, {172.0f, 172.0f}},
                                    Color(0.0f, 0.0f, 0.0f, 0.12f));
    frame->sprite = "Circle";
    item->iconImage =
        UiFactory::Panel(scene, name + ".IconImage", r, P{{0.0f, 0.5f}, {110.0f, 0.0f}, {160.0f, 160.0f}}, Color(1.0f));
    // The count sits on a badge at the icon's corner.
    item->countText = CountBadge(scene, name + ".CountText", r, P{{0.0f, 0.5f}, {172.0f, -56.0f}, {70.0f, 70.0f}});

    item->nameText = UiFactory::Label(scene, name + ".NameText", r, P{{0.0f, 0.5f}, {430.0f, 40.0f}, {420.0f, 70.0f}},
                                      "", 52.0f, Palette::kTextDark);
    item->nameText->alignment = Text::Alignment::Left;
    // The upgrade level: a bar in five steps under the name.
    Image* barBack =
        UiFactory::Panel(scene, name + ".LevelBar", r, P{{0.0f, 0.5f}, {430.0f, -38.0f}, {420.0f, 38.0f}}, kBarBack);
    barBack->sprite = "Bar";
    item->levelBarValue = UiFactory::Panel(scene, name + ".LevelBarValue", &barBack->gameObject(),
                                           P{{0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 38.0f}}, Palette::kGold);
    item->levelBarValue->sprite = "Bar";
    item->levelBarValue->type = Image::ImageType::Filled;
    item->levelBarValue->fillMethod = Image::FillMethod::Horizontal;
    for (int step = 1; step < 5; ++step)
        UiFactory::Panel(scene, "", &barBack->gameObject(),
                         P{{0.0f, 0.5f}, {84.0f * static_cast<float>(step), 0.0f}, {5.0f, 38.0f}},
                         Color(0.0f, 0.0f, 0.0f, 0.35f));

    // Two more for an advert.
    Button* buy =
        UiFactory::MakeButton(scene, name + ".BuyObject", r, P{{1.0f, 0.5f}, {kControlX, 48.0f}, {196.0f, 86.0f}},
                              Palette::kButtonGreen, "Button");
    item->buyObject = &buy->gameObject();
    Image* buyAd =
        UiFactory::Panel(scene, "", item->buyObject, P{{0.0f, 0.5f}, {46.0f, 0.0f}, {58.0f, 46.0f}}, Palette::kText);
    buyAd->sprite = "IconAd";
    UiFactory::Label(scene, "", item->buyObject, P{{0.5f, 0.5f}, {30.0f, 0.0f}, {110.0f, 70.0f}}, "+2", 48.0f,
                     Palette::kText);
    buy->onClick.Subscribe(Action<>::Bind(item, &BoosterItem::BuyBooster));

    // The upgrade for coins, with the advert badge when the coins fall short.
    Button* upgrade =
        UiFactory::MakeButton(scene, name + ".UpgradeButton", r, P{{1.0f, 0.5f}, {kControlX, -48.0f}, {196.0f, 86.0f}},
                              Palette::kButton, "Button");
    Object* u = &upgrade->gameObject();
    Image* coin = UiFactory::Panel(scene, "", u, P{{0.0f, 0.5f}, {40.0f, 0.0f}, {46.0f, 46.0f}}, Palette::kGold);
    coin->sprite = "Coin";
    item->priceText = UiFactory::Label(scene, name + ".PriceText", u, P{{0.5f, 0.5f}, {22.0f, 0.0f}, {130.0f, 64.0f}},
                                       "", 44.0f, Palette::kText);
    upgrade->onClick.Subscribe(Action<>::Bind(item, &BoosterItem::UpgradeBooster));
    Image* adBadge = UiFactory::Panel(scene, name + ".UpgradeAdPriceObject", u,
                                      P{{1.0f, 1.0f}, {-6.0f, -4.0f}, {60.0f, 46.0f}}, Palette::kButtonGreen);
    adBadge->sprite = "IconAd";
    item->upgradeAdPriceObject = &adBadge->gameObject();
    // At the top level the upgrade control is covered (and so cannot be pressed).
    Image* maxPlate = UiFactory::Panel(scene, name + ".UpgradeMaxObject", r,
                                       P{{1.0f, 0.5f}, {kControlX, -48.0f}, {196.0f, 86.0f}}, kMaxPlate, true);
    maxPlate->sprite = "Button";
    UiFactory::Label(scene, "", &maxPlate->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 70.0f}}, "MAX", 50.0f,
                     Palette::kText)
        ->outline = true;
    item->upgradeMaxObject = &maxPlate->gameObject();

    // Locked: the whole row is covered by its locked look, which tells the level that opens it.
    Image* lock = UiFactory::Panel(scene, name + ".LockObject", r,
                                   P{{0.5f, 0.5f}, {0.0f, 0.0f}, {kItemWidth, kItemHeight}}, kLockShade, true);
    lock->sprite = "PanelLight";
    Object* l = &lock->gameObject();
    item->lockObject = l;
    item->lockedIconImage = UiFactory::Panel(scene, name + ".LockedIconImage", l,
                                             P{{0.0f, 0.5f}, {110.0f, 0.0f}, {160.0f, 160.0f}}, kLockedIcon);
    Image* padlock = UiFactory::Panel(scene, "", l, P{{0.0f, 0.5f}, {110.0f, 0.0f}, {96.0f, 96.0f}}, Palette::kText);
    padlock->sprite = "IconLock";
    item->lockedNameText =
        UiFactory::Label(scene, name + ".LockedNameText", l, P{{0.0f, 0.5f}, {430.0f, 40.0f}, {420.0f, 70.0f}}, "",
                         52.0f, Color(0.75f, 0.76f, 0.82f, 1.0f));
    item->lockedNameText->alignment = Text::Alignment::Left;
    Text* opens = UiFactory::Label(scene, "", l, P{{0.0f, 0.5f}, {430.0f, -38.0f}, {420.0f, 56.0f}}, "Unlocks at level",
                                   40.0f, Palette::kText);
    opens->alignment = Text::Alignment::Left;
    item->unlockLevelNumberText =
        UiFactory::Label(scene, name + ".UnlockLevelNumberText", l,
                         P{{1.0f, 0.5f}, {kControlX, -38.0f}, {196.0f, 80.0f}}, "", 64.0f, Palette::kGold);
    item->unlockLevelNumberText->outline = true;
    return item;
}

// One battle button: "BoosterButton0" with its icon, the count badge or the advert badge, and the lock.
BoosterButton* BuildButton(Scene& scene, Object* bar, int n, float x) {
    const std::string name = "BoosterButton" + std::to_string(n);
    Button* press = UiFactory::MakeButton(scene, name, bar, P{{0.5f, 0.5f}, {x, 0.0f}, {176.0f, 176.0f}},
                                          Palette::kButtonBlue, "ButtonRound");
    Object* b = &press->gameObject();
    auto* button = b->AddComponent<BoosterButton>();
    button->iconImage =
        UiFactory::Panel(scene, name + ".IconImage", b, P{{0.5f, 0.5f}, {0.0f, 6.0f}, {146.0f, 146.0f}}, Color(1.0f));
    button->countText = CountBadge(scene, name + ".CountText", b, P{{1.0f, 1.0f}, {-22.0f, -22.0f}, {60.0f, 60.0f}});
    Image* ad = UiFactory::Panel(scene, name + ".AdPriceObject", b, P{{1.0f, 1.0f}, {-18.0f, -18.0f}, {72.0f, 56.0f}},
                                 Palette::kButtonGreen);
    ad->sprite = "IconAd";
    button->adPriceObject = &ad->gameObject();
    // The lock is a closed slot over the whole button, its badges included.
    Image* lock = UiFactory::Panel(scene, name + ".LockObject", b, P{{0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f}},
                                   kLockShade, true);
    lock->sprite = "Button";
    Image* padlock =
        UiFactory::Panel(scene, "", &lock->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}}, Palette::kText);
    padlock->sprite = "IconLock";
    button->lockObject = &lock->gameObject();
    press->onClick.Subscribe(Action<>::Bind(button, &BoosterButton::UseBooster));
    return button;
}

// The effect of a booster used in a fight: one effect per booster, all hidden until Init shows
// the one used. Made at run time, so none of it has a name.
Object* BoosterTemplate(Scene& scene, Object* parent) {
    Object* root = scene.CreateObject("", parent);
    auto* booster = root->AddComponent<Booster>();
    for (int n = 0; n < BoosterManager::kBoosterCount; ++n) {
        Object* effect = scene.CreateObject("", root);
        effect->AddComponent<BoosterEffect>()->kind = static_cast<BoosterEffect::Kind>(n);
        effect->SetActive(false);
        booster->boosterObjects.push_back(effect);
    }
    return root;
}
}  // namespace

void BoosterDesign::Build(Scene& scene, GameSceneRefs& refs) {
    auto* manager = scene.CreateObject("BoosterManager")->AddComponent<BoosterManager>();
    manager->boosterTemplate = BoosterTemplate;

    // The battle bar, low on the level screen, above the advert strip.
    Object* level = refs.levelPanel ? refs.levelPanel : refs.canvas;
    Image* bar = UiFactory::Panel(scene, "BoosterButtonsPanel", level,
                                  P{{0.5f, 0.0f}, {0.0f, kBarCentre}, {1040.0f, kBarHeight}}, Palette::kPanel);
    bar->sprite = "Panel";
    for (int n = 0; n < BoosterManager::kBoosterCount; ++n)
        manager->BoosterButtons[static_cast<std::size_t>(n)] =
            BuildButton(scene, &bar->gameObject(), n, -400.0f + 200.0f * static_cast<float>(n));
    manager->boosterButtonsPanel = &bar->gameObject();

    // The shop: a button on the home screen opens it over the board, below the coin counter, so
    // that the coins an upgrade costs are in view.
    Object* home = refs.homePanel ? refs.homePanel : refs.canvas;
    Button* open =
        UiFactory::MakeButton(scene, "BoosterShopButton", home, P{{1.0f, 1.0f}, {-80.0f, -360.0f}, {110.0f, 110.0f}},
                              Palette::kButtonGreen, "IconShop");
    // The shade hangs from just below the counter and reaches every other edge of the screen, so
    // that on a wide or a tall screen the controls beside and above the shop are dimmed and shielded
    // too; the window hangs from the shade's top.
    constexpr float kCounterStrip = 180.0f;
    Image* shade = UiFactory::Panel(
        scene, "BoosterShopPanel", refs.canvas,
        P{{0.5f, 1.0f}, {0.0f, -kCounterStrip - UiFactory::kWholeScreen * 0.5f}, Vector2(UiFactory::kWholeScreen)},
        kDim, true);
    Object* shop = &shade->gameObject();
    Image* window = UiFactory::Panel(scene, "BoosterShopWindow", shop,
                                     P{{0.5f, 1.0f}, {0.0f, -890.0f}, {1000.0f, 1400.0f}}, Palette::kPanel, true);
    window->sprite = "Panel";
    Object* w = &window->gameObject();
    UiFactory::Label(scene, "BoosterShopTitle", w, P{{0.5f, 1.0f}, {0.0f, -80.0f}, {700.0f, 100.0f}}, "Boosters", 72.0f,
                     Palette::kGold)
        ->outline = true;
    for (int n = 0; n < BoosterManager::kBoosterCount; ++n)
        manager->BoosterItems[static_cast<std::size_t>(n)] =
            BuildItem(scene, w, n, -160.0f - kItemHeight * 0.5f - kItemStep * static_cast<float>(n));
    Button* close =
        UiFactory::MakeButton(scene, "BoosterShopCloseButton", w, P{{1.0f, 1.0f}, {-60.0f, -60.0f}, {90.0f, 90.0f}},
                              Palette::kButtonRed, "IconClose");
    shop->SetActive(false);
    open->onClick.Subscribe(Action<>([shop] { shop->SetActive(true); }));
    close->onClick.Subscribe(Action<>([shop] { shop->SetActive(false); }));
    // While the shop is open the board under it cannot be dragged.
    if (refs.soldierDrag) refs.soldierDrag->boardCovers.push_back([shop] { return shop->activeInHierarchy(); });
}

void BoosterDesign::Dump(Scene& scene, nlohmann::ordered_json& state) {
    BoosterManager* manager = scene.Find<BoosterManager>();
    if (!manager) return;
    nlohmann::ordered_json boosters = nlohmann::ordered_json::array();
    for (int n = 0; n < BoosterManager::kBoosterCount; ++n) {
        nlohmann::ordered_json b;
        b["level"] = manager->GetBoosterLevelNumber(n);
        b["count"] = manager->GetBoosterCount(n);
        b["locked"] = manager->IsLocked(n);
        b["price"] = manager->GetPrice(n);
        boosters.push_back(b);
    }
    state["boosters"] = boosters;
    state["boostersUsed"] = manager->numberOfBoostersUsed();
}
