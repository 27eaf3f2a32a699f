#include "scenes/BattleDesign.h"

#include <cmath>
#include <string>

#include "battle/EnemyManager.h"
#include "battle/SoldierAttack.h"
#include "battle/SoldierAttackController.h"
#include "board/Soldier.h"
#include "board/SoldierLevels.h"
#include "board/SoldierObject.h"
#include "board/Tile.h"
#include "board/TileManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Outline.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "scenes/BoardDesign.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/HealthBarDesign.h"
#include "scenes/Models.h"
#include "scenes/Palette.h"
#include "scenes/SoundBank.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

// Bodies: a Warrior's or Archer's capsule is narrow enough that two fighters reach each other
// (under 1.5 apart, centre to centre) before their bodies touch; a Dragon is broader and taller,
// and its longer reach keeps the same room.
constexpr float kSoldierRadius = 0.45f;
constexpr float kSoldierHeight = 2.0f;
constexpr float kDragonRadius = 0.7f;
constexpr float kDragonHeight = 2.6f;

// A Dragon's health bar floats higher than a foot soldier's, and rises with its level as it grows.
constexpr float kDragonHealthBarHeight = 2.9f;
constexpr float kDragonHealthBarRisePerLevel = 0.08f;

// The army bars stand side by side at the top of the level screen, under the level label: the
// player's on the left, the enemy's on the right.
const Vector2 kArmyBarSize{430.0f, 44.0f};
constexpr float kArmyBarY = -330.0f;
constexpr float kArmyBarX = 250.0f;
const Color kArmyBarBack{0.08f, 0.08f, 0.10f, 0.85f};
const Color kArmyBarLag{1.0f, 0.95f, 0.85f, 1.0f};

void BuildDragonModels(Soldier* soldier) {
    soldier->soldierObjects.assign(static_cast<std::size_t>(kMaxDragonLevel), nullptr);
    soldier->levelModel = [](Soldier& owner, std::int32_t level) {
        // A Dragon strikes at close quarters; its shooting point is its jaw. Its bar floats over its
        // head, but its chip stands in its row's line, at a soldier's height: over the Dragon's head
        // it lay on the chip of the soldier in the row behind.
        SoldierObject* soldierObject = BoardDesign::AddSoldierModel(
            owner, level, [level](Scene& scene, Object* model) { Models::BuildDragonModel(scene, model, level); },
            kDragonHealthBarHeight + kDragonHealthBarRisePerLevel * static_cast<float>(level - 1),
            BoardDesign::SoldierBarHeight(level), Vector3(0.0f, 1.8f, 0.9f));
        soldierObject->attackSound = SoundBank::Get().bite;
        return soldierObject;
    };
}

Soldier* AddDragon(Scene& scene, Tile* tile) {
    Object* dragonObject = scene.CreateObject("", &tile->gameObject());
    dragonObject->SetActive(false);
    auto* dragon = dragonObject->AddComponent<Soldier>();
    dragon->soldierType = SoldierType::Dragon;
    BuildDragonModels(dragon);
    dragon->healthBar = HealthBarDesign::Build(scene, dragonObject, HealthBarDesign::kEnemyFill);
    tile->soldiers.push_back(dragon);
    return dragon;
}

// An army bar: a dark strip with the lagging fill and the health fill over it.
void BuildArmyBar(Scene& scene, Object* parent, SoldierAttackController* controller, const std::string& owner, float x,
                  Color fill) {
    Image* back = UiFactory::Panel(scene, owner + ".HealthBar", parent, P{{0.5f, 1.0f}, {x, kArmyBarY}, kArmyBarSize},
                                   kArmyBarBack);
    auto filled = [&](const std::string& name, Color color) {
        Image* image = UiFactory::Panel(scene, owner + "." + name, &back->gameObject(),
                                        P{{0.5f, 0.5f}, {0.0f, 0.0f}, kArmyBarSize}, color);
        image->type = Image::ImageType::Filled;
        image->fillMethod = Image::FillMethod::Horizontal;
        return image;
    };
    controller->healthBarValueDelayMode = filled("HealthBarValueDelayMode", kArmyBarLag);
    controller->healthBarValue = filled("HealthBarValue", fill);
}

Object* Level(GameSceneRefs& refs) { return refs.levelPanel ? refs.levelPanel : refs.canvas; }

nlohmann::ordered_json ArmyJson(const SoldierAttackController* controller) {
    nlohmann::ordered_json j;
    auto whole = [](float v) -> nlohmann::ordered_json {
        if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9.0e15f) return static_cast<std::int64_t>(v);
        return v;
    };
    j["alive"] = controller ? controller->soldierAttacks().size() : 0;
    j["health"] = whole(controller ? controller->currentHealth() : 0.0f);
    j["maxHealth"] = whole(controller ? controller->maxHealth() : 0.0f);
    return j;
}
}  // namespace

SoldierAttack* BattleDesign::GiveCombat(Object& o, SoldierType soldierType, Camera* mainCamera) {
    const bool dragon = soldierType == SoldierType::Dragon;
    // The body stands still, as a soldier on its tile does, until a fight sets it walking.
    auto* body = o.AddComponent<Rigidbody>();
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeAll;
    auto* capsule = o.AddComponent<CapsuleCollider>();
    capsule->layer = kSoldierLayer;
    capsule->isTrigger = true;
    capsule->radius = dragon ? kDragonRadius : kSoldierRadius;
    capsule->height = dragon ? kDragonHeight : kSoldierHeight;
    capsule->center = Vector3(0.0f, capsule->height * 0.5f, 0.0f);
    auto* attack = o.AddComponent<SoldierAttack>();
    attack->soldierType = soldierType;
    attack->soldierMeshCollider = capsule;
    attack->mainCamera = mainCamera;
    return attack;
}

Object* BattleDesign::BuildEnemyTile(Scene& scene, Object* parent, Camera* mainCamera) {
    Object* root = BoardDesign::BuildTile(scene, parent, kEnemyTileLayer, HealthBarDesign::kEnemyFill);
    Tile* tile = root ? root->GetComponent<Tile>() : nullptr;
    if (!tile) return root;
    root->transform().SetLocalEulerAngles(Vector3(0.0f, kEnemyTileYaw, 0.0f));
    AddDragon(scene, tile);
    for (Soldier* soldier : tile->soldiers)
        if (soldier) soldier->soldierAttack = GiveCombat(soldier->gameObject(), soldier->soldierType, mainCamera);
    return root;
}

void BattleDesign::Build(Scene& scene, GameSceneRefs& refs) {
    // The player's army controller, then the enemy's; each holds the other.
    auto* player = scene.CreateObject("SoldierAttackController", refs.world)->AddComponent<SoldierAttackController>();
    auto* enemy =
        scene.CreateObject("EnemySoldierAttackController", refs.world)->AddComponent<SoldierAttackController>();
    enemy->isEnemy = true;
    player->enemySoldierAttackController = enemy;
    enemy->enemySoldierAttackController = player;
    BuildArmyBar(scene, Level(refs), player, "SoldierAttackController", -kArmyBarX, HealthBarDesign::kPlayerFill);
    BuildArmyBar(scene, Level(refs), enemy, "EnemySoldierAttackController", kArmyBarX, HealthBarDesign::kEnemyFill);
    refs.soldierAttackController = player;
    refs.enemySoldierAttackController = enemy;

    Object* parent = scene.CreateObject("EnemyTileParent", refs.world);
    parent->transform().SetPosition(kEnemyTileParentPosition);
    auto* enemies = scene.CreateObject("EnemyManager")->AddComponent<EnemyManager>();
    enemies->enemyTileTemplate = [](Scene& s, Object* p) { return BuildEnemyTile(s, p); };
    enemies->enemyTileParent = &parent->transform();
    enemies->soldierAttackController = enemy;
    refs.enemyManager = enemies;
}

void BattleDesign::AttachCombat(Scene&, GameSceneRefs& refs) {
    Camera* camera = refs.camera;
    // The camera stands now: every soldier of both boards is told which one the winners face.
    if (refs.enemyManager)
        refs.enemyManager->enemyTileTemplate = [camera](Scene& s, Object* p) { return BuildEnemyTile(s, p, camera); };
    if (!refs.tileManager) return;
    // The board's tiles are made when the board is created; each one's soldiers get their fighting
    // as it is made, before anything wakes them.
    Template boardTile = refs.tileManager->tileTemplate;
    refs.tileManager->tileTemplate = [boardTile, camera](Scene& s, Object* p) -> Object* {
        Object* root = boardTile ? boardTile(s, p) : nullptr;
        if (Tile* tile = root ? root->GetComponent<Tile>() : nullptr)
            for (Soldier* soldier : tile->soldiers)
                if (soldier && !soldier->soldierAttack)
                    soldier->soldierAttack = GiveCombat(soldier->gameObject(), soldier->soldierType, camera);
        return root;
    };
    refs.tileManager->soldierAttackController = refs.soldierAttackController;
}

void BattleDesign::Dump(Scene& scene, nlohmann::ordered_json& state) {
    if (EnemyManager* enemies = scene.Find<EnemyManager>()) {
        state["enemy"] = BoardDesign::GridJson(EnemyManager::kRows, EnemyManager::kColumns,
                                               [enemies](int r, int c) { return enemies->GetTile(r, c); });
    }
    const SoldierAttackController* player = nullptr;
    const SoldierAttackController* enemy = nullptr;
    for (const SoldierAttackController* c : scene.FindAll<SoldierAttackController>()) (c->isEnemy ? enemy : player) = c;
    if (!player && !enemy) return;
    nlohmann::ordered_json armies;
    armies["player"] = ArmyJson(player);
    armies["enemy"] = ArmyJson(enemy);
    state["armies"] = armies;
}
