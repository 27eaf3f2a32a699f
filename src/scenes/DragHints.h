#pragma once
#include <vector>

#include "board/SoldierValue.h"
#include "platform/scene/Component.h"

class DrawnOnTop;
class Image;
class LevelChip;
class ModelOverlay;
class Object;
class Scene;
class SoldierDrag;
class Text;
class Tile;
class TileManager;

// What a soldier in the player's hand tells before it is let go: every soldier it could merge with
// glows, the tile it would land on shows what the drop will do (a merge in gold with the level it
// will make, a swap in blue, a move in white, and in red the merge that two soldiers at their
// highest level cannot make), and the soldier itself is drawn over the board, its level chip stepping
// aside for the target's. It reads the drag and the board and changes neither.
class DragHints : public Component {
public:
    enum class Drop { Move, Swap, Merge, Refused };

    // What dropping `held`, picked up from `start`, on `target` does by the board's rules.
    static Drop DropOf(const SoldierValue& held, const Tile& start, const Tile& target);
    // Whether the soldier on `tile` could take `held` in a merge.
    static bool CanMerge(const SoldierValue& held, const Tile& tile);

    // The hints of the player's board, under parent: made only where a window draws the scene.
    static DragHints* Build(Scene& scene, Object* parent, SoldierDrag* drag, TileManager* board);

    void Update() override;

    // Scene design: the drag and the board it reads, and the badge over the drop target (hidden
    // while nothing is held, and for a plain move).
    SoldierDrag* drag = nullptr;
    TileManager* board = nullptr;
    Object* badge = nullptr;
    Image* badgeBack = nullptr;
    Text* badgeText = nullptr;

private:
    void Show(const SoldierValue& held, Tile& start, Tile& target);
    void Clear();
    void SetOnTop(Object* soldier);
    void SetHeldChip(LevelChip* chip);

    std::vector<ModelOverlay*> _glowing;
    DrawnOnTop* _onTop = nullptr;
    LevelChip* _heldChip = nullptr;
    bool _showing = false;
};
