#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/GameEventsManager.h"
#include "core/GameManager.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/device/RecordingIntentLauncher.h"
#include "platform/device/RecordingNetworkReachability.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/device/RecordingWebBrowser.h"
#include "platform/sdk/RecordingAdNetwork.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/RecordingNotificationScheduler.h"
#include "core/SafePlayerPrefs.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

// A test's own world: a real SQLite save file in a temporary folder, recording outside services,
// a seeded scene with a fixed time step.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override { OpenStore(); NewScene(); }
    void TearDown() override {
        scene.reset();
        PlayerPrefs::SetBackend(nullptr);
        store.reset();
    }

    void OpenStore() {
        std::string error;
        store = SqlitePrefsBackend::Open(dir.path(), &error);
        ASSERT_NE(store, nullptr) << error;
        PlayerPrefs::SetBackend(store.get());
    }
    // Closes and reopens the save file, as a restart of the game would.
    void ReopenStore() {
        scene.reset();
        PlayerPrefs::SetBackend(nullptr);
        store.reset();
        OpenStore();
    }
    void NewScene(std::uint64_t seed = 7) {
        scene.reset();
        SceneServices services;
        services.audio = &audio;
        services.vibrator = &vibrator;
        services.ads = &ads;
        services.analytics = &analytics;
        services.notifications = &notifications;
        services.store = &storeApps;
        services.web = &web;
        services.network = &network;
        scene = std::make_unique<Scene>("Test", seed, services);
    }
    // The game manager and its events, created first as the game scene does.
    GameManager* AddGameManager() {
        gameManager = scene->CreateObject("GameManager")->AddComponent<GameManager>();
        gameManager->gameEventsManager = scene->CreateObject("GameEventsManager")->AddComponent<GameEventsManager>();
        return gameManager;
    }
    // The enciphered key under which the store keeps a plain key (to damage an entry on purpose).
    static std::string StoredKeyOf(const std::string& plainKey) { return SafePlayerPrefs::StoredKey(plainKey); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step(kDt);
    }

    TempDir dir;
    std::unique_ptr<SqlitePrefsBackend> store;
    RecordingAudioBackend audio;
    RecordingVibrator vibrator;
    RecordingAdNetwork ads;
    RecordingAnalytics analytics;
    RecordingNotificationScheduler notifications;
    RecordingIntentLauncher storeApps;
    RecordingWebBrowser web;
    RecordingNetworkReachability network;
    std::unique_ptr<Scene> scene;
    GameManager* gameManager = nullptr;
};
