#pragma once
#include <vector>

#include "battle/HealthBar.h"
#include "battle/SoldierAttack.h"
#include "battle/SoldierAttackController.h"
#include "board/SoldierAnimationController.h"
#include "board/SoldierObject.h"
#include "core/GameEventsManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "scenes/BattleDesign.h"
#include "scenes/BoardDesign.h"
#include "scenes/HealthBarDesign.h"
#include "services/Settings.h"
#include "services/VibrationManager.h"
#include "support/GameFixture.h"

// Two small armies on an open field, without boards: each soldier is a body, a health bar and its
// fighting, placed by hand, with the health and power a test gives it. The two army controllers
// are wired as the game wires them; the game manager's result events are counted.
class BattleFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddGameManager();
        scene->CreateObject("Settings")->AddComponent<Settings>();
        scene->CreateObject("VibrationManager")->AddComponent<VibrationManager>();
        player = scene->CreateObject("SoldierAttackController")->AddComponent<SoldierAttackController>();
        enemy = scene->CreateObject("EnemySoldierAttackController")->AddComponent<SoldierAttackController>();
        enemy->isEnemy = true;
        player->enemySoldierAttackController = enemy;
        enemy->enemySoldierAttackController = player;
        for (SoldierAttackController* side : {player, enemy}) {
            side->healthBarValue = scene->CreateObject("")->AddComponent<Image>();
            side->healthBarValueDelayMode = scene->CreateObject("")->AddComponent<Image>();
        }
        gameManager->SubscribeEvents(GameEventType::LevelWin, Action<>([this] { ++levelWins; }));
        gameManager->SubscribeEvents(GameEventType::GameOver, Action<>([this] { ++gameOvers; }));
    }

    // A fresh scene and store for the next case of a table.
    void Rebuild() {
        TearDown();
        playerArmy.clear();
        enemyArmy.clear();
        arrows.clear();
        levelWins = 0;
        gameOvers = 0;
        SetUp();
    }

    // A soldier of `side` standing at `position`. Archers get a projectile that is an empty object.
    SoldierAttack* AddSoldier(SoldierAttackController* side, SoldierType kind, Vector3 position, float health,
                              float power) {
        Object* o = scene->CreateObject("");
        o->transform().SetPosition(position);
        if (side == enemy) o->transform().SetEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
        auto* animation = o->AddComponent<SoldierAnimationController>();
        Object* model = scene->CreateObject("", o);
        auto* soldierObject = model->AddComponent<SoldierObject>();
        soldierObject->animator = model->AddComponent<Animator>();
        soldierObject->animator->controller = BoardDesign::SoldierAnimatorController();
        Object* shoot = scene->CreateObject("", model);
        shoot->transform().SetLocalPosition(Vector3(0.0f, 1.2f, 0.45f));
        soldierObject->shootTransform = &shoot->transform();
        if (kind == SoldierType::Archer)
            soldierObject->bulletTemplate = [this](Scene& s, Object* parent) {
                Object* arrow = s.CreateObject("", parent);
                arrows.push_back(arrow);
                return arrow;
            };
        SoldierAttack* attack = BattleDesign::GiveCombat(*o, kind);
        HealthBar* bar = HealthBarDesign::Build(*scene, o);
        bar->Init(health);
        animation->Init(soldierObject->animator, nullptr);
        attack->Init(bar, power, soldierObject, animation);
        (side == player ? playerArmy : enemyArmy).push_back(attack);
        return attack;
    }

    // The armies join their controllers and the fight begins, as the attack button starts it.
    void StartFight() {
        scene->Begin();
        player->SetSoldierAttacks(playerArmy);
        enemy->SetSoldierAttacks(enemyArmy);
        gameManager->PlayLevel();
    }

    // Frames until the fight has a result, at most `limit`; the number of frames it took.
    int FramesUntilResult(int limit = 60 * 120) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!gameManager->isPlaying()) return i;
        }
        return -1;
    }

    static SoldierAnimationType AnimationOf(SoldierAttack* s) {
        return s->gameObject().GetComponent<SoldierAnimationController>()->currentSoldierAnimationType();
    }

    SoldierAttackController* player = nullptr;
    SoldierAttackController* enemy = nullptr;
    std::vector<SoldierAttack*> playerArmy;
    std::vector<SoldierAttack*> enemyArmy;
    std::vector<Object*> arrows;
    int levelWins = 0;
    int gameOvers = 0;
};
