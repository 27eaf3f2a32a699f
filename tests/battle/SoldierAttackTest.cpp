#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "battle/BattleFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

class SoldierAttackTest : public BattleFixture {
protected:
    // For the soldier's own behaviour the armies' controllers stay out: the test names targets.
    void WithoutControllers() {
        player->enabled = false;
        enemy->enabled = false;
    }
    // A target that is only a place in the field, and counts the damage it is dealt.
    Transform* Dummy(Vector3 position) {
        Object* o = scene->CreateObject("");
        o->transform().SetPosition(position);
        return &o->transform();
    }
    Action<float> Count(float* dealt) {
        return Action<float>([dealt](float v) { *dealt += v; });
    }
    bool Alive(const Object* o) const {
        return std::any_of(scene->objects().begin(), scene->objects().end(),
                           [o](const auto& p) { return p.get() == o && !p->isDestroyPending(); });
    }
};

// ---- Reach ----------------------------------------------------------------------------------

TEST_F(SoldierAttackTest, AFighterStrikesWithinItsReachAndWalksOtherwise) {
    struct Case {
        const char* name;
        SoldierType attacker;
        SoldierType target;
        float distance;
        bool strikes;
    };
    const Case cases[] = {
        {"Warrior against Archer just in reach", SoldierType::Warrior, SoldierType::Archer, 1.49f, true},
        {"Warrior against Archer at exactly 1.5", SoldierType::Warrior, SoldierType::Archer, 1.5f, false},
        {"Warrior against Warrior", SoldierType::Warrior, SoldierType::Warrior, 1.4f, true},
        {"Warrior against Dragon reaches 3", SoldierType::Warrior, SoldierType::Dragon, 2.9f, true},
        {"Warrior against Dragon at exactly 3", SoldierType::Warrior, SoldierType::Dragon, 3.0f, false},
        {"Warrior against Archer does not reach 3", SoldierType::Warrior, SoldierType::Archer, 2.9f, false},
        {"Dragon against Archer reaches 3", SoldierType::Dragon, SoldierType::Archer, 2.9f, true},
        {"Dragon against Archer at exactly 3", SoldierType::Dragon, SoldierType::Archer, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        SoldierAttack* mine = AddSoldier(player, c.attacker, {0, 0, 0}, 100, 1);
        AddSoldier(enemy, c.target, {0, 0, c.distance}, 100, 0);
        StartFight();
        Frames(1);
        EXPECT_EQ(AnimationOf(mine), c.strikes ? SoldierAnimationType::Attack : SoldierAnimationType::Walk);
        EXPECT_EQ(mine->canAttack(), !c.strikes);
        Frames(2);
        const float moved = glm::length(mine->transform().position());
        if (c.strikes) {
            EXPECT_EQ(moved, 0.0f);
        } else {
            EXPECT_GT(moved, 0.0f);
        }
    }
}

// ---- Walking ----------------------------------------------------------------------------------

TEST_F(SoldierAttackTest, WarriorsWalkAtTheirSpeedAndStopInReachWithoutPassingThroughEachOther) {
    SoldierAttack* mine = AddSoldier(player, SoldierType::Warrior, {0, 0, 0}, 1000, 0);
    SoldierAttack* theirs = AddSoldier(enemy, SoldierType::Warrior, {0, 0, 12}, 1000, 0);
    StartFight();
    Frames(60);
    // Both walk toward each other for a second: 3.5 units each, give or take a frame's step.
    EXPECT_NEAR(mine->transform().position().z, 3.5f, 0.07f);
    EXPECT_NEAR(theirs->transform().position().z, 12.0f - 3.5f, 0.07f);
    EXPECT_FLOAT_EQ(mine->transform().position().y, 0.0f);
    float closest = 100.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        closest = std::min(closest, glm::distance(mine->transform().position(), theirs->transform().position()));
    }
    const float apart = glm::distance(mine->transform().position(), theirs->transform().position());
    EXPECT_LT(apart, SoldierAttack::kReach);
    EXPECT_GE(closest, 0.9f - 0.01f);  // two bodies of radius 0.45 never overlap
    const Vector3 standing = mine->transform().position();
    Frames(30);
    EXPECT_EQ(mine->transform().position(), standing);
}

TEST_F(SoldierAttackTest, AWalkingWarriorGoesRoundAFighterInItsWayInsteadOfThroughIt) {
    WithoutControllers();
    SoldierAttack* walker = AddSoldier(player, SoldierType::Warrior, {0, 0, 0}, 100, 0);
    // An enemy Warrior busy striking something beside it stands solid and still across the path.
    SoldierAttack* blocker = AddSoldier(enemy, SoldierType::Warrior, {0.3f, 0, 4}, 100, 0);
    scene->Begin();
    gameManager->PlayLevel();
    float dealt = 0.0f;
    Transform* beside = Dummy({1.3f, 0, 4});
    Transform* goal = Dummy({0, 0, 9});
    float closest = 100.0f;
    for (int i = 0; i < 240; ++i) {
        if (i % 12 == 0) {  // targets are named again every 0.2 s, as the army's passes do
            blocker->SetEnemy(Count(&dealt), beside, SoldierType::Archer);
            walker->SetEnemy(Count(&dealt), goal, SoldierType::Archer);
        }
        Frames(1);
        closest = std::min(closest, glm::distance(walker->transform().position(), blocker->transform().position()));
    }
    EXPECT_EQ(blocker->transform().position(), Vector3(0.3f, 0, 4));
    EXPECT_GE(closest, 0.9f - 0.01f);
    EXPECT_GT(walker->transform().position().z, 4.0f);  // it got past
    EXPECT_LT(glm::distance(walker->transform().position(), goal->position()), SoldierAttack::kReach);
}

// ---- Wind-up -----------------------------------------------------------------------------------

TEST_F(SoldierAttackTest, ABlowLandsAfterNineWaitsAndALostTargetMakesTheNextBlowComeSooner) {
    WithoutControllers();
    SoldierAttack* mine = AddSoldier(player, SoldierType::Warrior, {0, 0, 0}, 100, 7);
    scene->Begin();
    gameManager->PlayLevel();
    float onA = 0.0f;
    float onB = 0.0f;
    Transform* a = Dummy({0, 0, 1});
    Transform* b = Dummy({1, 0, 0});
    // Frames until a blow begins, the target named again before every frame as the army would.
    auto untilBlow = [&](Transform* target, float* dealt) {
        for (int frames = 1; frames <= 120; ++frames) {
            mine->SetEnemy(Count(dealt), target, SoldierType::Warrior);
            Frames(1);
            if (!mine->canAttack()) return frames;
        }
        return -1;
    };

    ASSERT_EQ(untilBlow(a, &onA), 1);  // the first target sets it going at once
    Frames(26);
    EXPECT_EQ(onA, 0.0f);
    Frames(1);  // nine waits of 0.05 s: 27 frames after the blow began
    EXPECT_EQ(onA, 7.0f);

    const int regularGap = untilBlow(a, &onA) + 27;  // a blow a second
    EXPECT_NEAR(regularGap, 60, 1);
    Frames(8);  // three waits into the wind-up, the army names another target
    mine->SetEnemy(Count(&onB), b, SoldierType::Warrior);
    Frames(30);
    EXPECT_EQ(onA, 7.0f);  // the abandoned blow deals nothing
    EXPECT_EQ(onB, 0.0f);
    // The 0.15 s already spent winding up brings the next blow 9 frames nearer.
    const int shortenedGap = untilBlow(b, &onB) + 38;
    EXPECT_EQ(shortenedGap, regularGap - 9);
    Frames(27);
    EXPECT_EQ(onB, 7.0f);
}

// ---- Turning ------------------------------------------------------------------------------------

// A soldier that has faced one spot for a while turns again as soon as its target stands anywhere
// else (height included, or half a degree aside), and once it looks at its target it leaves its
// pose alone, frame after frame: nothing it carries is moved again. A target on its own spot leaves
// it facing as it was.
TEST_F(SoldierAttackTest, ASoldierTurnsTowardItsTargetWhereverTheTargetStands) {
    WithoutControllers();
    SoldierAttack* archer = AddSoldier(player, SoldierType::Archer, {0, 0, 0}, 10, 0);
    scene->Begin();
    gameManager->PlayLevel();
    Transform* target = Dummy({6, 0, 0});
    archer->SetEnemy(Action<float>([](float) {}), target, SoldierType::Warrior);
    Frames(60);
    const Transform& pose = archer->transform();
    const Vector3 spots[] = {{0, 0, 6}, {6, 0, 0}, {-4, 3, -4}, {0, 0, 6}, {0.05f, 0, 6}};
    for (const Vector3& spot : spots) {
        SCOPED_TRACE(testing::Message() << "target at " << spot.x << ", " << spot.y << ", " << spot.z);
        const Quaternion before = pose.rotation();
        target->SetPosition(spot);
        Frames(1);
        EXPECT_NE(pose.rotation(), before);
        Frames(60);
        EXPECT_NEAR(glm::dot(pose.forward(), glm::normalize(spot)), 1.0f, 3e-6f);  // about a tenth of a degree
        const std::uint64_t version = pose.worldVersion();
        Frames(30);
        EXPECT_EQ(pose.worldVersion(), version);
    }
    const Quaternion facing = pose.rotation();
    target->SetPosition(pose.position());
    Frames(5);
    EXPECT_EQ(pose.rotation(), facing);
}

// ---- Projectiles --------------------------------------------------------------------------------

TEST_F(SoldierAttackTest, AnArrowFliesToItsTargetAndHitsOrVanishes) {
    enum class During { Nothing, FightEnds, TargetChanges, ArcherFalls };
    struct Case {
        const char* name;
        During during;
        bool hits;
    };
    const Case cases[] = {
        {"hits", During::Nothing, true},
        {"fight ends in flight", During::FightEnds, false},
        {"target changes in flight", During::TargetChanges, false},
        {"archer falls in flight", During::ArcherFalls, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        WithoutControllers();
        SoldierAttack* archer = AddSoldier(player, SoldierType::Archer, {0, 0, 0}, 10, 5);
        scene->Begin();
        gameManager->PlayLevel();
        float dealt = 0.0f;
        float other = 0.0f;
        Transform* target = Dummy({0, 0, 6});
        archer->SetEnemy(Count(&dealt), target, SoldierType::Warrior);
        Frames(27);
        EXPECT_TRUE(arrows.empty());
        Frames(1);  // the wind-up is over: the arrow leaves from the shooting point
        ASSERT_EQ(arrows.size(), 1u);
        Object* arrow = arrows[0];
        EXPECT_EQ(arrow->transform().parent()->gameObject().transform().position(), Vector3(0, 1.2f, 0.45f));
        Frames(5);
        ASSERT_TRUE(Alive(arrow));
        EXPECT_GT(arrow->transform().position().z, 0.45f);
        switch (c.during) {
            case During::Nothing:
                break;
            case During::FightEnds:
                gameManager->LevelWin();
                break;
            case During::TargetChanges:
                archer->SetEnemy(Count(&other), Dummy({3, 0, 6}), SoldierType::Warrior);
                break;
            case During::ArcherFalls:
                archer->Damage(10.0f);
                break;
        }
        // 5.55 units at 15 a second: the arrow arrives within about 22 frames of leaving.
        Frames(20);
        EXPECT_FALSE(Alive(arrow));
        EXPECT_EQ(dealt, c.hits ? 5.0f : 0.0f);
        EXPECT_EQ(other, 0.0f);
    }
}

// ---- Damage and death ---------------------------------------------------------------------------

TEST_F(SoldierAttackTest, DamageKillsAtZeroOnceAndIsIgnoredOutsideAFight) {
    SoldierAttack* target = AddSoldier(enemy, SoldierType::Warrior, {0, 0, 9}, 10, 0);
    AddSoldier(enemy, SoldierType::Warrior, {2, 0, 9}, 10, 0);
    AddSoldier(player, SoldierType::Archer, {0, 0, -20}, 10, 0);
    int deaths = 0;
    scene->Begin();
    player->SetSoldierAttacks(playerArmy);
    enemy->SetSoldierAttacks(enemyArmy);
    target->setDeathAction(Action<SoldierAttack*>([&](SoldierAttack* s) {
        EXPECT_EQ(s, target);
        ++deaths;
    }));
    const std::size_t vibrationsBefore = vibrator.vibrations.size();
    target->Damage(4.0f);  // not fighting yet
    EXPECT_FLOAT_EQ(target->healthValue(), 10.0f);
    gameManager->PlayLevel();
    target->Damage(4.0f);
    EXPECT_FLOAT_EQ(target->healthValue(), 6.0f);
    EXPECT_FALSE(target->isDead());
    target->Damage(6.0f);  // exactly to zero
    EXPECT_FLOAT_EQ(target->healthValue(), 0.0f);
    EXPECT_TRUE(target->isDead());
    EXPECT_EQ(AnimationOf(target), SoldierAnimationType::Die);
    EXPECT_TRUE(target->gameObject().GetComponent<CapsuleCollider>()->isTrigger);
    target->Damage(6.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(target->healthValue(), 0.0f);
    // Every hit in the fight vibrates, the fatal one too; ignored hits do not.
    ASSERT_EQ(vibrator.vibrations.size(), vibrationsBefore + 2);
    EXPECT_EQ(vibrator.vibrations.back(), 20);
}

TEST_F(SoldierAttackTest, ResetStandsTheFallenUpDisarmedFrozenAndPassThrough) {
    SoldierAttack* mine = AddSoldier(player, SoldierType::Warrior, {0, 0, 0}, 10, 1);
    AddSoldier(enemy, SoldierType::Warrior, {0, 0, 8}, 10, 1);
    StartFight();
    Frames(20);
    ASSERT_FALSE(mine->gameObject().GetComponent<CapsuleCollider>()->isTrigger);
    mine->Damage(10.0f);
    ASSERT_TRUE(mine->isDead());
    gameManager->NewLevel();  // Reset, then LoadLevel
    EXPECT_FALSE(mine->isDead());
    EXPECT_FALSE(mine->canAttack());
    EXPECT_FLOAT_EQ(mine->attackTime(), 1.0f);
    EXPECT_TRUE(mine->gameObject().GetComponent<CapsuleCollider>()->isTrigger);
    EXPECT_EQ(mine->gameObject().GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
}

}  // namespace
