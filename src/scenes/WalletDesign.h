#pragma once

class Scene;
struct GameSceneRefs;

// The wallet's part of the game scene: the coin counter at the top of the screen, the wallet, the
// flying coins that carry rewards into the counter, and the camera shake of the boosters.
class WalletDesign {
public:
    WalletDesign() = delete;

    // Fills refs.coinPanel, refs.coinManager, refs.coinObjectManager and refs.cameraShakeManager.
    static void Build(Scene& scene, GameSceneRefs& refs);
};
