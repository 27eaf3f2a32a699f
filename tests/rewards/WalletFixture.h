/*
 * Builds a small scene with the wallet, its counter and its flying coins, for tests that can do
 * without the whole game scene. A test calls Build before anything else, since wallet and settings
 * are null until then; calling it again makes a new scene and points them at its objects.
 */
#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "rewards/CoinManager.h"
#include "rewards/CoinObjectManager.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/SoundBank.h"
#include "scenes/UiFactory.h"
#include "scenes/WalletDesign.h"
#include "services/Settings.h"
#include "services/SoundsManager.h"
#include "services/VibrationManager.h"
#include "support/GameFixture.h"

// The wallet as the game scene designs it, with the sound and vibration switches it plays through.
class WalletFixture : public GameFixture {
protected:
    // The order matters: refs receives the game manager and canvas before WalletDesign::Build
    // takes it, the wallet is read from refs afterwards, and the scene begins once every object is
    // there.
    void Build() {
        NewScene();
        AddGameManager();
        refs.gameManager = gameManager;
        refs.canvas = UiFactory::Group(*scene, "Canvas", nullptr);
        settings = scene->CreateObject("Settings")->AddComponent<Settings>();
        auto* sounds = scene->CreateObject("SoundsManager")->AddComponent<SoundsManager>();
        sounds->soundPlayer = scene->CreateObject("SoundPlayer")->AddComponent<AudioSource>();
        scene->CreateObject("VibrationManager")->AddComponent<VibrationManager>();
        WalletDesign::Build(*scene, refs);
        wallet = refs.coinManager;
        scene->Begin();
    }
    std::string counter() const { return wallet->coinTxt->text(); }
    // The coins now in flight.
    int flyingCoins() const { return refs.coinObjectManager->transform().childCount(); }

    GameSceneRefs refs;
    Settings* settings = nullptr;
    CoinManager* wallet = nullptr;
};
