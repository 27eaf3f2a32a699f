#include "scenes/BoardDesign.h"

#include <string>

#include "board/Card.h"
#include "board/CardManager.h"
#include "board/Soldier.h"
#include "board/SoldierDrag.h"
#include "board/SoldierLevels.h"
#include "board/SoldierManager.h"
#include "board/SoldierObject.h"
#include "board/Tile.h"
#include "board/TileManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Outline.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/WorldSpaceCanvas.h"
#include "scenes/ArrowTrail.h"
#include "scenes/CameraFraming.h"
#include "scenes/DragHints.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/HealthBarDesign.h"
#include "scenes/LevelChip.h"
#include "scenes/MergeBurst.h"
#include "scenes/ModelOverlay.h"
#include "scenes/Models.h"
#include "scenes/Palette.h"
#include "scenes/SoundBank.h"
#include "scenes/StruckFlash.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

// The camera stands behind the player's board and looks down over it towards the enemy, so that the
// board fills the lower middle of the portrait screen, above the attack and recruit controls.
const Vector3 kCameraPosition{0.0f, 16.0f, -11.0f};
const Vector3 kCameraAngles{45.0f, 0.0f, 0.0f};
constexpr float kCameraFieldOfView = 55.0f;

// A tile is a flat slab whose top lies on the board's plane, a little smaller than the spacing of
// the tiles so that a press between two tiles picks up nothing.
const Vector3 kTileSize{1.9f, 0.2f, 1.9f};
// The health bar's anchor rises with the level, as the models grow.
constexpr float kHealthBarHeight = 2.1f;
constexpr float kHealthBarRisePerLevel = 0.06f;
const Vector3 kShootPoint{0.0f, 1.2f, 0.45f};

// An arrow in flight; the archer's fighting moves it. Made at run time, so it has no name, and
// like the soldiers' models it has no meshes where no window draws the scene.
Object* Arrow(Scene& scene, Object* parent) {
    Object* arrow = scene.CreateObject("", parent);
    if (scene.drawn()) {
        Models::BuildProjectile(scene, arrow);
        ArrowTrail::AddTo(scene, arrow);
    }
    return arrow;
}

Object* PlayerTile(Scene& scene, Object* parent) {
    return BoardDesign::BuildTile(scene, parent, BoardDesign::kTileLayer, HealthBarDesign::kPlayerFill);
}

// The level chip: a badge of the level's colour with its number, left of where the health bar
// floats, so that in a fight the two read together and at home the chip stands alone by the head.
constexpr float kChipPixels = 64.0f;
constexpr float kChipUnitsPerPixel = 0.011f;
const Vector3 kChipOffset{-0.78f, 0.0f, 0.0f};

void AddLevelChip(Scene& scene, Object* model, int level, float height) {
    Object* root = scene.CreateObject("", model);
    auto* canvas = root->AddComponent<WorldSpaceCanvas>();
    canvas->size = Vector2(kChipPixels);
    canvas->unitsPerPixel = kChipUnitsPerPixel;
    canvas->overWorld = true;
    auto* chip = root->AddComponent<LevelChip>();
    chip->follow = &model->transform();
    chip->offset = kChipOffset + Vector3(0.0f, height, 0.0f);
    chip->onlyBetweenFights = true;
    root->transform().SetLocalPosition(chip->offset);
    auto* badge = scene.CreateObject("", root)->AddComponent<Image>();
    badge->sprite = "Badge";
    badge->size = Vector2(kChipPixels);
    badge->color = Palette::LevelTier(level);
    badge->raycastTarget = false;
    auto* number = scene.CreateObject("", root)->AddComponent<Text>();
    number->size = Vector2(kChipPixels);
    number->SetText(std::to_string(level));
    number->fontSize = 46.0f;
    // Dark figures on the pale tiers, white on the rest.
    const Color tier = Palette::LevelTier(level);
    const bool pale = tier.r * 0.3f + tier.g * 0.59f + tier.b * 0.11f > 0.7f;
    number->color = pale ? Palette::kTextDark : Palette::kText;
    number->outline = !pale;
}

// The pop of a merge, centred on the soldier's chest, facing the camera like the chip.
constexpr float kBurstPixels = 240.0f;
const Vector3 kBurstOffset{0.0f, 1.1f, 0.0f};
constexpr int kSparkles = 8;

void AddMergeBurst(Scene& scene, Object* model, int level) {
    Object* root = scene.CreateObject("", model);
    auto* canvas = root->AddComponent<WorldSpaceCanvas>();
    canvas->size = Vector2(kBurstPixels);
    canvas->unitsPerPixel = kChipUnitsPerPixel;
    canvas->overWorld = true;
    auto* place = root->AddComponent<LevelChip>();
    place->follow = &model->transform();
    place->offset = kBurstOffset;
    root->transform().SetLocalPosition(kBurstOffset);
    auto* burst = model->AddComponent<MergeBurst>();
    burst->burst = root;
    burst->sound = SoundBank::Get().merge;
    burst->flash = scene.CreateObject("", root)->AddComponent<Image>();
    burst->flash->sprite = "Circle";
    burst->flash->color = Color(1.0f, 1.0f, 0.92f, 0.85f);
    burst->flash->raycastTarget = false;
    for (int i = 0; i < kSparkles; ++i) {
        auto* sparkle = scene.CreateObject("", root)->AddComponent<Image>();
        sparkle->sprite = "IconStar";
        sparkle->color = i % 2 ? Palette::kGold : Color(1.0f, 0.97f, 0.75f, 1.0f);
        sparkle->raycastTarget = false;
        burst->sparkles.push_back(sparkle);
    }
    burst->label = scene.CreateObject("", root)->AddComponent<Text>();
    burst->label->size = Vector2(kBurstPixels, 80.0f);
    burst->label->SetText("LV " + std::to_string(level));
    burst->label->fontSize = 56.0f;
    burst->label->color = Palette::kGold;
    burst->label->outline = true;
    root->SetActive(false);
}

void BuildSoldierModels(Soldier* soldier, Models::Side side) {
    const bool archer = soldier->soldierType == SoldierType::Archer;
    soldier->soldierObjects.assign(static_cast<std::size_t>(MaxSoldierLevel(soldier->soldierType)), nullptr);
    soldier->levelModel = [archer, side](Soldier& owner, std::int32_t level) {
        const float barHeight = BoardDesign::SoldierBarHeight(level);
        SoldierObject* soldierObject = BoardDesign::AddSoldierModel(
            owner, level,
            [archer, level, side](Scene& scene, Object* model) {
                if (archer) {
                    Models::BuildArcherModel(scene, model, level, side);
                } else {
                    Models::BuildWarriorModel(scene, model, level, side);
                }
            },
            barHeight, barHeight, kShootPoint);
        if (archer) {
            soldierObject->bulletTemplate = Arrow;
            soldierObject->attackSound = SoundBank::Get().bowShot;
        } else {
            soldierObject->attackSound = SoundBank::Get().blow;
        }
        return soldierObject;
    };
}

}  // namespace

float BoardDesign::SoldierBarHeight(int level) {
    return kHealthBarHeight + kHealthBarRisePerLevel * static_cast<float>(level - 1);
}

SoldierObject* BoardDesign::AddSoldierModel(Soldier& soldier, int level, std::function<void(Scene&, Object*)> look,
                                            float healthBarHeight, float chipHeight, Vector3 shootPoint) {
    Scene& scene = soldier.scene();
    Object* model = scene.CreateObject("", &soldier.gameObject());
    model->SetActive(false);
    auto* soldierObject = model->AddComponent<SoldierObject>();
    soldierObject->model = [soldierObject, level, look = std::move(look), healthBarHeight, chipHeight, shootPoint](
                               Scene& s, Object* m) {
        soldierObject->animator = m->AddComponent<Animator>();
        soldierObject->animator->controller = SoldierAnimatorController();
        soldierObject->outline = m->AddComponent<Outline>();
        soldierObject->outline->color = Palette::kGold;
        // Meshes only show: a scene that no window draws (a scenario, the fight simulator) leaves
        // the models without them, and everything that plays stands all the same.
        if (s.drawn() && look) {
            look(s, m);
            // The model's own parts take the overlay: a blow's white, a merge candidate's glow and rim.
            auto* overlay = m->AddComponent<ModelOverlay>();
            overlay->TakeParts();
            // After the model's own outline, so that while it is switched on its rim is the one drawn.
            overlay->rim = m->AddComponent<Outline>();
            overlay->rim->enabled = false;
            auto* flash = m->AddComponent<StruckFlash>();
            flash->overlay = overlay;
            if (Soldier* owner = m->GetComponentInParent<Soldier>()) flash->bar = owner->healthBar;
            AddLevelChip(s, m, level, chipHeight);
            AddMergeBurst(s, m, level);
        }
        Object* anchor = s.CreateObject("", m);
        anchor->transform().SetLocalPosition(Vector3(0.0f, healthBarHeight, 0.0f));
        soldierObject->healthBarTransform = &anchor->transform();
        Object* shoot = s.CreateObject("", m);
        shoot->transform().SetLocalPosition(shootPoint);
        soldierObject->shootTransform = &shoot->transform();
        return m;
    };
    return soldierObject;
}

Card* BoardDesign::BuildCard(Scene& scene, Object* parent, const std::string& name, const UiFactory::Placement& at,
                             float scale) {
    // The layout of a card of 180 x 250, drawn `scale` times as large: the soldier's picture, its
    // level, then health over power, each value on a line of its own beside its icon. A value reads
    // up to five characters ("13.6k", "145k"), and a line of its own holds every one the soldiers
    // reach at the same size as its neighbours, clear of the icons.
    auto S = [scale](P p) {
        p.offset *= scale;
        p.size *= scale;
        return p;
    };
    constexpr float kPictureY = -66.0f, kPictureSize = 116.0f;
    Image* frame = UiFactory::Panel(scene, name, parent, at, Palette::kPanelLight);
    Object* root = &frame->gameObject();
    auto* card = root->AddComponent<Card>();
    card->iconImage =
        UiFactory::Panel(scene, name + ".IconImage", root,
                         S(P{{0.5f, 1.0f}, {0.0f, kPictureY}, {kPictureSize, kPictureSize}}), Color(1.0f));
    card->levelNumberText =
        UiFactory::Label(scene, name + ".LevelNumberText", root, S(P{{0.5f, 1.0f}, {0.0f, -144.0f}, {170.0f, 36.0f}}),
                         "", 30.0f * scale, Palette::kTextDark);
    // The icons stand in one column and the values start at one place, so that the two lines read
    // as a little table whatever their lengths.
    constexpr float kIconX = 44.0f, kValueLeft = 66.0f, kValueWidth = 106.0f;
    auto statLine = [&](const std::string& stat, float y, Color iconColor, const char* sprite) {
        Image* icon = UiFactory::Panel(scene, name + "." + stat + "Icon", root,
                                       S(P{{0.0f, 0.0f}, {kIconX, y}, {28.0f, 28.0f}}), iconColor);
        icon->sprite = sprite;
        Text* value = UiFactory::Label(scene, name + "." + stat + "Text", root,
                                       S(P{{0.0f, 0.0f}, {kValueLeft + kValueWidth * 0.5f, y}, {kValueWidth, 34.0f}}),
                                       "", 28.0f * scale, Palette::kTextDark);
        value->alignment = Text::Alignment::Left;
        return value;
    };
    card->healthText = statLine("Health", 68.0f, Palette::kButtonRed, "IconHealth");
    card->powerText = statLine("Power", 30.0f, Palette::kButtonBlue, "IconPower");

    // The locked look darkens the soldier's picture to a shadow behind a padlock; the level, the
    // health and the power below stay plain to read, so that the player sees what a merge would win.
    Image* locked = UiFactory::Panel(scene, name + ".LockedObject", root,
                                     S(P{{0.5f, 1.0f}, {0.0f, kPictureY + 1.0f}, {168.0f, 126.0f}}), Palette::kPanel);
    locked->sprite = "PanelLight";
    card->lockedObject = &locked->gameObject();
    card->lockedImage = UiFactory::Panel(scene, name + ".LockedImage", card->lockedObject,
                                         S(P{{0.5f, 0.5f}, {0.0f, -1.0f}, {kPictureSize, kPictureSize}}),
                                         Color(0.0f, 0.0f, 0.0f, 0.6f));
    Image* lock = UiFactory::Panel(scene, name + ".LockIcon", card->lockedObject,
                                   S(P{{0.5f, 0.5f}, {0.0f, -6.0f}, {58.0f, 58.0f}}), Palette::kGold);
    lock->sprite = "IconLock";
    return card;
}

namespace {
// A row of cards for one kind, five to a line.
std::vector<Card*> BuildCardRows(Scene& scene, Object* panel, const std::string& seriesName, float topY, int count) {
    constexpr int kPerLine = 5;
    const Vector2 cardSize{180.0f, 250.0f};
    constexpr float kGap = 14.0f;
    std::vector<Card*> cards;
    for (int i = 0; i < count; ++i) {
        const int column = i % kPerLine;
        const int line = i / kPerLine;
        const float x = (static_cast<float>(column) - (kPerLine - 1) * 0.5f) * (cardSize.x + kGap);
        const float y = topY - cardSize.y * 0.5f - static_cast<float>(line) * (cardSize.y + kGap);
        cards.push_back(
            BoardDesign::BuildCard(scene, panel, seriesName + std::to_string(i), P{{0.5f, 1.0f}, {x, y}, cardSize}));
    }
    return cards;
}

// The card collection: a button on the home screen opens it over the board, and while it is open
// the board cannot be dragged.
CardManager* BuildCards(Scene& scene, GameSceneRefs& refs, SoldierDrag* drag) {
    auto* cardManager = scene.CreateObject("CardManager")->AddComponent<CardManager>();

    Object* home = refs.homePanel ? refs.homePanel : refs.canvas;
    Button* open =
        UiFactory::MakeButton(scene, "CardsButton", home, P{{1.0f, 1.0f}, {-80.0f, -230.0f}, {110.0f, 110.0f}},
                              Palette::kButtonBlue, "IconCards");

    // While the collection is open, the screen behind it dims and takes every touch, and the panel
    // itself is opaque: nothing of the controls beneath shows or answers through it.
    Image* shade = UiFactory::Panel(scene, "", refs.canvas,
                                    P{{0.5f, 0.5f}, {0.0f, 0.0f}, {UiFactory::kWholeScreen, UiFactory::kWholeScreen}},
                                    Palette::kShadow, true);
    Object* behind = &shade->gameObject();
    behind->SetActive(false);
    Image* panel =
        UiFactory::Panel(scene, "CardsPanel", refs.canvas, P{{0.5f, 0.5f}, {0.0f, -40.0f}, {1000.0f, 1330.0f}},
                         Color(Vector3(Palette::kPanel), 1.0f), true);
    Object* root = &panel->gameObject();
    UiFactory::Label(scene, "CardsTitle", root, P{{0.5f, 1.0f}, {0.0f, -70.0f}, {700.0f, 90.0f}}, "Soldiers", 64.0f,
                     Palette::kText);
    Button* close =
        UiFactory::MakeButton(scene, "CardsCloseButton", root, P{{1.0f, 1.0f}, {-60.0f, -60.0f}, {90.0f, 90.0f}},
                              Palette::kButtonRed, "IconClose");

    UiFactory::Label(scene, "WarriorCardsLabel", root, P{{0.5f, 1.0f}, {0.0f, -150.0f}, {600.0f, 60.0f}}, "Warriors",
                     44.0f, Palette::kText);
    cardManager->WarriorCards = BuildCardRows(scene, root, "WarriorCard", -185.0f, kMaxWarriorLevel);
    UiFactory::Label(scene, "ArcherCardsLabel", root, P{{0.5f, 1.0f}, {0.0f, -735.0f}, {600.0f, 60.0f}}, "Archers",
                     44.0f, Palette::kText);
    cardManager->ArcherCards = BuildCardRows(scene, root, "ArcherCard", -770.0f, kMaxArcherLevel);
    root->SetActive(false);

    open->onClick.Subscribe(Action<>([root, behind, drag] {
        behind->SetActive(true);
        root->SetActive(true);
        drag->SetCanDrag(false);
    }));
    close->onClick.Subscribe(Action<>([root, behind, drag] {
        root->SetActive(false);
        behind->SetActive(false);
        drag->SetCanDrag(true);
    }));
    return cardManager;
}
}  // namespace

const AnimatorController& BoardDesign::SoldierAnimatorController() {
    static const AnimatorController controller = [] {
        AnimatorController c;
        // One-shot moves (a blow, the falling entrance, the merge's pop) return to standing; walking,
        // dying, celebrating and hanging in the player's hand last until the next request.
        c.AddState("Idle")
            .AddState("Walk")
            .AddState("Attack", 0.45f, "Idle")
            .AddState("Die")
            .AddState("Victory")
            .AddState("Suspended")
            .AddState("Fall", 0.35f, "Idle")
            .AddState("Upgrade", 0.5f, "Idle");
        for (const char* request : {"Idle", "Walk", "Attack", "Die", "Victory", "Suspended", "Fall", "Upgrade"})
            c.AddAnyStateTransition(request, request);
        c.defaultState = "Idle";
        return c;
    }();
    return controller;
}

Object* BoardDesign::BuildTile(Scene& scene, Object* parent, int layer, Color healthFill) {
    Object* root = scene.CreateObject("", parent);
    auto* tile = root->AddComponent<Tile>();
    // The collider lies on the tile's own object, so that a ray's hit is the tile's own position.
    auto* collider = root->AddComponent<BoxCollider>();
    collider->size = kTileSize;
    collider->center = Vector3(0.0f, -kTileSize.y * 0.5f, 0.0f);
    collider->layer = layer;
    collider->isTrigger = true;

    Models::BuildTileModel(scene, root, layer == kTileLayer ? Models::Side::Player : Models::Side::Enemy);
    Object* highlight = scene.CreateObject("", root);
    Models::BuildTileHighlight(scene, highlight);
    highlight->SetActive(false);
    tile->selectedTileObject = highlight;

    for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer}) {
        Object* soldierObject = scene.CreateObject("", root);
        soldierObject->SetActive(false);
        auto* soldier = soldierObject->AddComponent<Soldier>();
        soldier->soldierType = kind;
        BuildSoldierModels(soldier, layer == kTileLayer ? Models::Side::Player : Models::Side::Enemy);
        soldier->healthBar = HealthBarDesign::Build(scene, soldierObject, healthFill);
        tile->soldiers.push_back(soldier);
    }
    return root;
}

void BoardDesign::Build(Scene& scene, GameSceneRefs& refs) {
    Object* cameraObject = scene.CreateObject("MainCamera", refs.world);
    cameraObject->transform().SetPosition(kCameraPosition);
    cameraObject->transform().SetEulerAngles(kCameraAngles);
    refs.camera = cameraObject->AddComponent<Camera>();
    refs.camera->fieldOfView = kCameraFieldOfView;
    refs.camera->isMain = true;

    Object* tilesParent = scene.CreateObject("TilesParent", refs.world);
    // Made before the board's dragging, so that a frame's presses meet the camera of that frame.
    auto* framing = cameraObject->AddComponent<CameraFraming>();
    framing->camera = refs.camera;
    framing->designFieldOfView = kCameraFieldOfView;
    framing->boards.push_back(&tilesParent->transform());
    if (Object* enemies = scene.FindObject("EnemyTileParent")) framing->boards.push_back(&enemies->transform());
    refs.tileManager = scene.CreateObject("TileManager")->AddComponent<TileManager>();
    refs.tileManager->tileTemplate = PlayerTile;
    refs.tileManager->tilesParent = &tilesParent->transform();

    refs.soldierDrag = scene.CreateObject("SoldierDrag")->AddComponent<SoldierDrag>();
    refs.soldierDrag->tileManager = refs.tileManager;
    refs.soldierDrag->tileLayerMask = Layers::Mask(kTileLayer);
    // The board can be dragged from the start; screens that cover it switch dragging off and on.
    refs.soldierDrag->SetCanDrag(true);
    DragHints::Build(scene, refs.world, refs.soldierDrag, refs.tileManager);

    refs.cardManager = BuildCards(scene, refs, refs.soldierDrag);
    refs.soldierManager = scene.CreateObject("SoldierManager")->AddComponent<SoldierManager>();
    refs.soldierManager->tileManager = refs.tileManager;
    refs.soldierManager->cardManager = refs.cardManager;
}

nlohmann::ordered_json BoardDesign::GridJson(int rows, int columns,
                                             const std::function<const Tile*(int, int)>& tileAt) {
    nlohmann::ordered_json grid = nlohmann::ordered_json::array();
    for (int r = 0; r < rows; ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int c = 0; c < columns; ++c) {
            const Tile* tile = tileAt(r, c);
            row.push_back(tile ? tile->currentSoldierValue().ToString() : SoldierValue().ToString());
        }
        grid.push_back(row);
    }
    return grid;
}

void BoardDesign::Dump(Scene& scene, nlohmann::ordered_json& state) {
    TileManager* board = scene.Find<TileManager>();
    if (!board) return;
    state["board"] =
        GridJson(TileManager::kRows, TileManager::kColumns, [board](int r, int c) { return board->GetTile(r, c); });
}

namespace {
bool ParseCell(const std::string& text, long limit, long& out) {
    return ScenarioRunner::ParseLong(text, out) && out >= 0 && out < limit;
}

// Where the centre of a tile shows, in reference-screen (canvas) points.
std::optional<Vector2> TileOnScreen(Scene& scene, const Camera& camera, const Tile& tile) {
    const Vector3 screen = camera.WorldToScreenPoint(tile.transform().position());
    if (screen.z <= 0.0f || scene.screenSize().x <= 0.0f) return std::nullopt;
    return UIElement::ScreenToCanvas(Vector2(screen), scene.screenSize(), scene.safeArea());
}
}  // namespace

void BoardDesign::RegisterCommands(ScenarioRunner& runner) {
    // "drag" lets go over the second tile; "hold" keeps the finger down there, for a `release`
    // (or a screenshot of the drag) to follow.
    for (const bool letGo : {true, false}) {
        const std::string name = letGo ? "drag" : "hold";
        const std::string usage = "usage: " + name + " R1 C1 R2 C2";
        runner.AddCommand(
            name,
            [usage](const ScenarioRunner::Args& a) -> std::optional<std::string> {
                long v = 0;
                if (a.size() != 4) return usage;
                for (std::size_t i = 0; i < 4; ++i) {
                    const long limit = i % 2 == 0 ? TileManager::kRows : TileManager::kColumns;
                    if (!ParseCell(a[i], limit, v))
                        return "not a " + std::string(i % 2 == 0 ? "row (0 to 2)" : "column (0 to 4)") + ": \"" + a[i] +
                               "\" (" + usage + ")";
                }
                return std::nullopt;
            },
            [name, letGo](ScenarioRunner& runner, const ScenarioRunner::Args& a) -> std::optional<std::string> {
                long cell[4] = {};
                for (std::size_t i = 0; i < 4; ++i) ScenarioRunner::ParseLong(a[i], cell[i]);
                Scene& scene = runner.host().scene();
                TileManager* board = scene.Find<TileManager>();
                Camera* camera = Camera::main(scene);
                if (!board || !camera) return name + " needs the player's board and the main camera";
                const Tile* from = board->GetTile(static_cast<int>(cell[0]), static_cast<int>(cell[1]));
                const Tile* to = board->GetTile(static_cast<int>(cell[2]), static_cast<int>(cell[3]));
                if (!from || !to) return name + ": the board has no tiles";
                const std::optional<Vector2> start = TileOnScreen(scene, *camera, *from);
                const std::optional<Vector2> end = TileOnScreen(scene, *camera, *to);
                if (!start || !end) return name + ": the tile does not show on screen";

                constexpr int kMoveFrames = 10;
                constexpr int kHoldFrames = 5;
                runner.Press(*start);
                runner.Frames(1);
                for (int i = 1; i <= kMoveFrames; ++i) {
                    runner.Move(glm::mix(*start, *end, static_cast<float>(i) / kMoveFrames));
                    runner.Frames(1);
                }
                runner.Frames(kHoldFrames);
                if (letGo) {
                    runner.Release();
                    runner.Frames(1);
                }
                return std::nullopt;
            });
    }
    runner.AddCommand(
        "add-soldier",
        [](const ScenarioRunner::Args& a) -> std::optional<std::string> {
            if (a.size() != 1) return std::string("usage: add-soldier Warrior|Archer");
            const auto kind = ParseSoldierType(a[0]);
            if (!kind || (*kind != SoldierType::Warrior && *kind != SoldierType::Archer))
                return "not a recruitable kind: \"" + a[0] + "\" (usage: add-soldier Warrior|Archer)";
            return std::nullopt;
        },
        [](ScenarioRunner& runner, const ScenarioRunner::Args& a) -> std::optional<std::string> {
            TileManager* board = runner.host().scene().Find<TileManager>();
            if (!board) return std::string("add-soldier needs the player's board");
            board->AddSoldier(*ParseSoldierType(a[0]));
            runner.Frames(1);
            return std::nullopt;
        });
}
