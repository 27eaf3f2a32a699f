#pragma once
#include "board/SoldierAnimationType.h"
#include "board/SoldierType.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Template.h"

class Camera;
class CapsuleCollider;
class HealthBar;
class Rigidbody;
class SoldierAnimationController;
class SoldierObject;
class Transform;

// The fighting behaviour of one soldier, on the player's board and in the enemy formation alike.
// Its army controller names its target every 0.2 seconds; the soldier turns toward it and fights
// by its kind: a Warrior walks up and strikes when close enough, a Dragon the same with a longer
// reach, an Archer shoots from where it stands. Every blow or shot is wound up for 0.45 seconds
// and lands only if the attacker still lives, the fight is still on and the target is still its
// target. It sits on the soldier's object, beside the rigid body that it walks with.
class SoldierAttack : public Component {
public:
    // Reach of a blow (centre to centre), and the longer reach when a Dragon strikes or is struck.
    static constexpr float kReach = 1.5f;
    static constexpr float kDragonReach = 3.0f;
    // A new attack may begin this long after the last one began.
    static constexpr float kAttackInterval = 1.0f;
    static constexpr float kWalkSpeed = 3.5f;
    static constexpr float kProjectileSpeed = 15.0f;
    // Projectiles aim this high above the target's feet and hit within this distance of that point.
    static constexpr float kAimHeight = 1.2f;
    static constexpr float kHitDistance = 0.5f;
    // The wind-up before each blow or shot: nine waits of 0.05 seconds.
    static constexpr int kWindUpSteps = 9;
    static constexpr float kWindUpStep = 0.05f;
    static constexpr float kTurnRate = 12.0f;
    static constexpr float kAttackVolume = 0.3f;
    static constexpr int kVictoryTurnFrames = 30;

    void Awake() override;
    void Update() override;

    // The soldier was set to a level: that level's power, model, shot and sound.
    void Init(HealthBar* healthBar, float power, SoldierObject* soldierObject,
              SoldierAnimationController* soldierAnimationController);
    // What the army does when this soldier falls (it leaves the army).
    void setDeathAction(const Action<SoldierAttack*>& death) { _death = death; }
    // The army's targeting pass: this is whom to fight now. Arms the next attack.
    void SetEnemy(const Action<float>& damageEnemy, Transform* enemyTransform, ::SoldierType enemySolderType);
    // A landed blow, shot or booster hit. Ignored once fallen and outside a fight.
    void Damage(float value);
    // The winners' celebration: the victory animation, then a turn to face the camera.
    Routine PlayVictoryAnimationIE();

    float healthValue() const;
    float maxHealthValue() const;
    ::SoldierType SoldierType() const { return soldierType; }
    bool isDead() const { return _isDead; }
    bool canAttack() const { return _canAttack; }
    float attackTime() const { return _attackTime; }
    Transform* enemyTransform() const { return _enemyTransform; }
    float power() const { return _power; }

    // Scene design.
    ::SoldierType soldierType = ::SoldierType::Null;
    CapsuleCollider* soldierMeshCollider = nullptr;
    // The main camera, which the winners turn to face; when the design leaves it out, the scene's
    // main camera is looked up (a search of the whole scene, which a board of soldiers repeats for
    // every one of them).
    Camera* mainCamera = nullptr;

private:
    void Reset();
    void LookEnemy();
    bool CheckCanDamage(const Transform* target) const;
    Routine WaitForAttack(Transform* target);
    Routine WarriorAttackIE();
    Routine ArcherAttackIE();
    void PlayAnimation(SoldierAnimationType soldierAnimationType);
    void PlayAttackSound();

    Action<SoldierAttack*> _death;
    bool _isDead = false;
    Action<float> _damageEnemy;
    Transform* _enemyTransform = nullptr;
    ::SoldierType _enemySolderType = ::SoldierType::Null;
    bool _canAttack = false;
    float _attackTime = 1.0f;
    Transform* _transform = nullptr;
    Rigidbody* _rigidbody = nullptr;
    Vector3 _cameraPosition{0.0f};
    float _power = 0.0f;
    HealthBar* _healthBar = nullptr;
    Transform* _shootTransform = nullptr;
    Template _bulletTemplate;
    AudioClipRef _attackSound;
    SoldierAnimationController* _soldierAnimationController = nullptr;
    // Where the walk asked of the body in this frame or an earlier one will take it, while the
    // physics step has not run it yet: the next step goes on from there, so a Warrior covers its
    // full 3.5 units a second whatever the frame rate.
    Vector3 _walkTo{0.0f};
    // The last direction turned toward and the rotation that looks along it: a soldier and a
    // target that both stand (a melee, an Archer's aim) keep the same direction frame after frame.
    Vector3 _lookDirection{0.0f};
    Quaternion _lookRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
