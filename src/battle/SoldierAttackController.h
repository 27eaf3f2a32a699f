#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Image;
class SoldierAttack;

// Leads one army in a fight. Every 0.2 seconds of a fight it points each of its soldiers at the
// nearest living soldier of the other army; the soldiers then fight on their own. It keeps the
// army's total health on the army bar, and it is the one place where a fight ends: when its own
// army has no health left it declares the level won (the enemy's army) or lost (the player's) and
// sets the other army celebrating. It holds its soldiers by reference; the tiles own them.
class SoldierAttackController : public Component {
public:
    // A targeting pass runs this often during a fight.
    static constexpr float kAttackInterval = 0.2f;

    void Awake() override;
    void Update() override;

    // Takes a new army: the living soldiers in the given order, each told to leave the list when it
    // falls. The army's maximum health becomes its health now, and both bars fill.
    void SetSoldierAttacks(const std::vector<SoldierAttack*>& soldierAttacks);
    // A booster's blow on every soldier of this army: each takes damage, but never more than half
    // of its own maximum health.
    void DamageAllSoldiers(int damage);
    // The living soldier of this army nearest to position (straight-line distance); on a tie the
    // earlier one in the army's order. Null when the army has no soldier left.
    SoldierAttack* GetClosestEnemy(const Vector3& position) const;
    // The survivors of this army celebrate; the other army was wiped out.
    void PlayVictoryAnimations();

    float maxHealth() const { return _maxHealth; }
    // How much of the army's health the fight has taken, in whole percent (0 for an empty army).
    int lostHealthPercentage() const;
    // The sum of the living soldiers' health.
    float currentHealth() const;
    // The living soldiers, in army order.
    const std::vector<SoldierAttack*>& soldierAttacks() const { return _soldierAttacks; }

    // Scene design.
    bool isEnemy = false;
    Image* healthBarValue = nullptr;           // the army bar: current / maximum total health
    Image* healthBarValueDelayMode = nullptr;  // the lagging bar behind it
    SoldierAttackController* enemySoldierAttackController = nullptr;

private:
    void StartAttack();
    void Attack();
    void UpdateTotalHealth();
    void ShowDelayValue();
    void RemoveSoldier(SoldierAttack* soldierAttack);

    std::vector<SoldierAttack*> _soldierAttacks;
    float _attackTime = 0.0f;
    float _maxHealth = 0.0f;
};
