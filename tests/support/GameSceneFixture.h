#pragma once
#include <string>

#include "core/SafePlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "services/GameConfig.h"
#include "support/GameFixture.h"

// The whole game scene on a real save file with recording outside services.
class GameSceneFixture : public GameFixture {
protected:
    // Saved entries written before the scene begins, as an earlier run would have left them.
    void Start() {
        GameScene::Build(*scene);
        scene->Begin();
        Frames(1);
    }
    Object* Named(const std::string& name) const { return scene->FindObject(name); }
    void Click(const std::string& name) {
        Object* o = Named(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        o->GetComponent<Button>()->Click();
    }
    std::string TextOf(const std::string& name) const { return Named(name)->GetComponent<Text>()->text(); }
    std::string Saved(const std::string& key) const { return SafePlayerPrefs::GetString(key).value_or("<undecodable>"); }
    // A rewarded advert is ready at the network.
    void RewardedReady() { ads.loaded.insert(GameConfig::Current().rewardedAdId); }
    // The showing advert closes, watched to the end or not.
    void CloseAdvert(bool earned) {
        ads.CloseRewarded(earned);
        Frames(1);
    }
};
