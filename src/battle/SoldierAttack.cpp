/*
 * Runs one soldier's part in a fight: turning to its target, walking, striking or shooting, taking
 * damage, dying and celebrating. Init supplies the level's power, model and health bar, and
 * SetEnemy the target with the callback that hurts it. From then on Update starts an attack
 * routine whenever the interval has passed and _canAttack is set. The routines span many frames,
 * so after each wait they ask CheckCanDamage whether the soldier, the fight and the target are
 * still the same before a hit lands.
 */
#include "battle/SoldierAttack.h"

#include <algorithm>
#include <cmath>

#include "battle/HealthBar.h"
#include "board/SoldierAnimationController.h"
#include "board/SoldierObject.h"
#include "core/GameManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "services/SoundsManager.h"
#include "services/VibrationManager.h"

namespace {
// A turn toward a direction shorter than this has no direction to turn to.
constexpr float kSmallestSquaredLength = 1e-10f;
// A soldier turned to within a tenth of a degree of its target already looks at it (this is the
// cosine of half that angle, as two rotations' dot product gives it): the blend would only move its
// rotation, and what it carries, in the last digits.
constexpr float kLooksAtIt = 0.9999996f;

// Without a GameManager the game counts as not playing: soldiers neither act nor take damage.
bool IsPlaying() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->isPlaying();
}

// The normalized linear blend of two rotations, along the shorter way round.
Quaternion Nlerp(const Quaternion& from, Quaternion to, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign when the dot product
    // is negative picks the shorter way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    const Quaternion q = from * (1.0f - t) + to * t;
    const float length = glm::length(q);
    return length > 1e-6f ? q / length : to;
}

// Capped at 1, so that a very long frame ends the turn on the target instead of swinging past it.
float TurnFraction(float dt) { return std::min(1.0f, SoldierAttack::kTurnRate * dt); }
}  // namespace

void SoldierAttack::Awake() {
    _transform = &transform();
    _rigidbody = gameObject().GetComponent<Rigidbody>();
    if (Camera* camera = mainCamera ? mainCamera : Camera::main(scene())) {
        const Vector3 p = camera->transform().position();
        // The camera's height is dropped, so that a soldier standing at height 0 turns level
        // towards it in the victory pose instead of leaning back.
        _cameraPosition = Vector3(p.x, 0.0f, p.z);
    }
    if (GameManager* gm = GameManager::Instance())
        gm->SubscribeEvents(GameEventType::Reset, Action<>::Bind(this, &SoldierAttack::Reset));
}

void SoldierAttack::Init(HealthBar* healthBar, float power, SoldierObject* soldierObject,
                         SoldierAnimationController* soldierAnimationController) {
    _power = power;
    // A level without a model shoots from the soldier itself, with no arrow and no sound.
    _shootTransform = soldierObject ? soldierObject->ShootTransform() : nullptr;
    _bulletTemplate = soldierObject ? soldierObject->BulletTemplate() : Template();
    _attackSound = soldierObject ? soldierObject->AttackSound() : AudioClipRef();
    _healthBar = healthBar;
    _soldierAnimationController = soldierAnimationController;
}

// The health itself is kept in the bar; a soldier without one reads as 0.
float SoldierAttack::healthValue() const { return _healthBar ? _healthBar->currentValue() : 0.0f; }
float SoldierAttack::maxHealthValue() const { return _healthBar ? _healthBar->maxValue() : 0.0f; }

void SoldierAttack::Reset() {
    _isDead = false;
    _canAttack = false;
    // The interval starts out as already passed, so the first attack waits only for SetEnemy to
    // set _canAttack.
    _attackTime = kAttackInterval;
    if (soldierMeshCollider) soldierMeshCollider->isTrigger = true;
    if (_rigidbody) _rigidbody->constraints = RigidbodyConstraints::FreezeAll;
}

void SoldierAttack::Update() {
    // Done even for the dead and between fights, so that speed picked up in a collision does not
    // carry the body away; walking goes through MovePosition instead.
    if (_rigidbody) _rigidbody->SetVelocity(Vector3(0.0f));
    if (_isDead || !IsPlaying()) return;
    LookEnemy();
    _attackTime += scene().deltaTime();
    // An attack clears both conditions, and SetEnemy sets _canAttack again. A walking step clears
    // neither, so a fighter out of reach comes through here every frame and takes one step each
    // time.
    if (_attackTime < kAttackInterval || !_canAttack) return;
    switch (soldierType) {
        case ::SoldierType::Warrior:
        case ::SoldierType::Dragon:
            StartRoutine(WarriorAttackIE());
            break;
        case ::SoldierType::Archer:
            StartRoutine(ArcherAttackIE());
            break;
        case ::SoldierType::Null:
            break;
    }
}

void SoldierAttack::LookEnemy() {
    if (!_enemyTransform) return;
    const Vector3 dir = _enemyTransform->position() - _transform->position();
    if (glm::dot(dir, dir) < kSmallestSquaredLength) return;
    // The look rotation is worked out again only when the direction has changed; two fighters
    // standing still reuse it.
    if (dir != _lookDirection) {
        _lookDirection = dir;
        _lookRotation = Math::LookRotation(dir);
    }
    const Quaternion rotation = _transform->rotation();
    // The absolute value is needed because a rotation and its negative look the same way but give
    // dot products of opposite sign.
    if (std::abs(glm::dot(rotation, _lookRotation)) >= kLooksAtIt) return;
    _transform->SetRotation(Nlerp(rotation, _lookRotation, TurnFraction(scene().deltaTime())));
}

// The callback and the target are replaced together, so a target that still matches
// _enemyTransform means that _damageEnemy still belongs to it.
void SoldierAttack::SetEnemy(const Action<float>& damageEnemy, Transform* enemyTransform,
                             ::SoldierType enemySolderType) {
    _canAttack = true;
    _damageEnemy = damageEnemy;
    _enemyTransform = enemyTransform;
    _enemySolderType = enemySolderType;
    // Fighters on foot block each other; an Archer's body is left as it stands.
    if ((soldierType == ::SoldierType::Warrior || soldierType == ::SoldierType::Dragon) && soldierMeshCollider)
        soldierMeshCollider->isTrigger = false;
}

// Routines pass the target they started with: once SetEnemy has named another, their blow or arrow
// no longer counts.
bool SoldierAttack::CheckCanDamage(const Transform* target) const {
    return !_isDead && IsPlaying() && target == _enemyTransform;
}

Routine SoldierAttack::WaitForAttack(Transform* target) {
    // Counted in whole steps, so that an unchanged target waits exactly nine times.
    int steps = kWindUpSteps;
    while (steps > 0) {
        // Lost after three waits, steps is 6 and three steps' worth of time is credited. Setting
        // steps to 0 does not return at once: one last step is waited, then the loop ends. Callers
        // get no result and must check again themselves.
        if (!CheckCanDamage(target)) {
            // The wind-up spent on a lost target brings the next attack nearer.
            _attackTime += kWindUpStep * static_cast<float>(kWindUpSteps - steps);
            steps = 0;
        }
        --steps;
        co_await Wait(kWindUpStep);
    }
}

Routine SoldierAttack::WarriorAttackIE() {
    Transform* target = _enemyTransform;
    if (!target) co_return;
    const float d = glm::distance(_transform->position(), target->position());
    // A Dragon on either side is enough to allow kDragonReach.
    const bool dragon = soldierType == ::SoldierType::Dragon || _enemySolderType == ::SoldierType::Dragon;
    if (d < kReach || (dragon && d < kDragonReach)) {
        // Cleared before the first wait, or Update could start a second attack during the wind-up.
        _canAttack = false;
        _attackTime = 0.0f;
        if (_rigidbody) _rigidbody->constraints = RigidbodyConstraints::FreezeAll;
        PlayAnimation(SoldierAnimationType::Attack);
        co_await WaitForAttack(target);
        if (CheckCanDamage(target)) {
            _damageEnemy(_power);
            PlayAttackSound();
        }
        co_return;
    }
    PlayAnimation(SoldierAnimationType::Walk);
    if (!_rigidbody) co_return;
    // Replaces the full freeze left by Reset or the last strike; the body may now slide along the
    // ground but not turn or rise.
    _rigidbody->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    // While the last move is still pending, the body's position lags behind it. Starting from
    // _walkTo adds the steps up: two frames before the body moves give two steps, not the same one
    // twice.
    const Vector3 from = _rigidbody->hasPendingMove() ? _walkTo : _rigidbody->position();
    _walkTo = Math::MoveTowards(from, target->position(), kWalkSpeed * scene().deltaTime());
    _rigidbody->MovePosition(_walkTo);
}

// There is no test of distance: an Archer shoots from where it stands.
Routine SoldierAttack::ArcherAttackIE() {
    _canAttack = false;
    _attackTime = 0.0f;
    Transform* target = _enemyTransform;
    PlayAnimation(SoldierAnimationType::Attack);
    co_await WaitForAttack(target);
    if (!CheckCanDamage(target)) co_return;

    Object* parent = _shootTransform ? &_shootTransform->gameObject() : &gameObject();
    Object* projectile = _bulletTemplate ? scene().Instantiate(_bulletTemplate, parent) : nullptr;
    PlayAttackSound();
    const Vector3 aimOffset(0.0f, kAimHeight, 0.0f);
    if (projectile) {
        Transform& p = projectile->transform();
        for (;;) {
            // (turning the projectile leaves its position where it is: both are read once a frame)
            const Vector3 at = p.position();
            // Aimed anew each frame, so the projectile follows a moving target.
            const Vector3 aim = target->position() + aimOffset;
            if (!(glm::distance(at, aim) > kHitDistance && CheckCanDamage(target))) break;
            const Vector3 dir = aim - at;
            // When the aim is too close to give a direction, the projectile keeps its last
            // rotation.
            if (glm::dot(dir, dir) >= kSmallestSquaredLength) p.SetRotation(Math::LookRotation(dir));
            p.SetPosition(Math::MoveTowards(at, aim, kProjectileSpeed * scene().deltaTime()));
            co_await NextFrame();
        }
        // Reached after a hit and after a lost target alike; the check that follows decides
        // whether damage is dealt.
        scene().Destroy(projectile);
    }
    // A model without a projectile lands its shot at once.
    if (CheckCanDamage(target)) _damageEnemy(_power);
}

void SoldierAttack::Damage(float value) {
    if (_isDead || !IsPlaying() || !_healthBar) return;
    if (_healthBar->Damage(value)) {
        // The listener is called while _isDead is still false, though the health is already 0.
        // Setting the flag afterwards makes later calls return early, so further hits do not
        // report the death again.
        if (_death) _death(this);
        _isDead = true;
        PlayAnimation(SoldierAnimationType::Die);
        // As a trigger the fallen body no longer blocks the fighters still standing.
        if (soldierMeshCollider) soldierMeshCollider->isTrigger = true;
    }
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->VerySmallVibration();
}

Routine SoldierAttack::PlayVictoryAnimationIE() {
    if (_isDead) co_return;
    PlayAnimation(SoldierAnimationType::Victory);
    const Vector3 forward = _cameraPosition - _transform->position();
    if (glm::dot(forward, forward) < kSmallestSquaredLength) co_return;
    const Quaternion look = Math::LookRotation(forward);
    for (int i = 0; i < kVictoryTurnFrames; ++i) {
        _transform->SetRotation(Nlerp(_transform->rotation(), look, TurnFraction(scene().deltaTime())));
        co_await NextFrame();
    }
    // The blend only nears the camera's direction within its fixed number of frames, so the exact
    // rotation is set at the end.
    _transform->SetRotation(look);
}

void SoldierAttack::PlayAnimation(SoldierAnimationType soldierAnimationType) {
    if (_soldierAnimationController) _soldierAnimationController->PlayAnimation(soldierAnimationType);
}

void SoldierAttack::PlayAttackSound() {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(_attackSound, kAttackVolume);
}
