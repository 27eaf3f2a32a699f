#pragma once
#include "platform/scene/Math.h"

class Object;
class Scene;

// The game's procedural low-poly models. Each builder adds the parts of one model under an object
// of the scene design (a soldier's level model, a tile, an arrow), with the pose that animates them
// where the model moves. Meshes are built once per kind and level and shared by every copy, so
// a whole battle draws in a few batches.
namespace Models {

// Which army a soldier fights for: the player's wear blue, the enemy's red.
enum class Side { Player, Enemy };

// A Warrior of a level (1 to 10): bigger with every level, from a club and a tunic to a golden
// sword, a crested helmet and a cape. The model faces +Z and stands on its object's origin; its
// ProceduralPose follows the Animator on the object (added by the caller before or after).
void BuildWarriorModel(Scene& scene, Object* model, int level, Side side = Side::Player);
// An Archer of a level (1 to 10): a hood that becomes a helmet, a bow that grows and gilds.
void BuildArcherModel(Scene& scene, Object* model, int level, Side side = Side::Enemy);
// A Dragon of a level (1 to 8): hovering on beating wings, greener to darker and spikier.
void BuildDragonModel(Scene& scene, Object* model, int level);
// A board tile whose top lies on its object's plane (1.9 x 0.2 x 1.9), and the glowing frame that
// shows under the tile a dragged soldier would land on.
void BuildTileModel(Scene& scene, Object* tile, Side side);
void BuildTileHighlight(Scene& scene, Object* highlight);
// An archer's arrow, pointing along +Z.
void BuildProjectile(Scene& scene, Object* projectile);
// The coin chest that drifts over the field: a wooden chest bound in gold, about 1.3 units wide,
// standing on its object's origin with its lock towards -Z (the camera).
void BuildCoinChestModel(Scene& scene, Object* chest);
// The field of battle: the light, the sky, the ground between and around the two boards (the
// player's at z 0 to 4, the enemy's at z 12 to 16), scenery at its edges and a stream across the
// far end whose texture flows. `environment` picks one of the looks of the groups of ten levels
// (meadow, desert, snow, swamp, volcano, autumn forest, beach, night, castle yard, crystal cave),
// wrapping round after the last; the objects are nameless children of parent. A scene that no
// window draws gets the light, the sky and the stream without ground or scenery meshes. With
// groundLater, the ground and scenery wait for BuildBattlefieldGround: a field that is not shown yet
// need not hold its thousands of faces.
void BuildBattlefield(Scene& scene, Object* parent, int environment = 0, bool groundLater = false);
// The ground and the scenery of a battlefield built with groundLater, as BuildBattlefield would
// have added them. Their meshes are shared with the field's picture while both show, and freed once
// nothing shows them.
void BuildBattlefieldGround(Scene& scene, Object* parent, int environment);
// The number of battlefield looks.
int EnvironmentCount();
// The sprite the stream's material repeats: pale ripples that its colour tints.
inline constexpr const char* kFlowTexture = "FlowRipples";
// A postcard of a battlefield for its picture: the far end of the field with its scenery and sky,
// in an empty portrait scene.
void BuildEnvironmentPicture(Scene& studio, int environment);

}  // namespace Models
