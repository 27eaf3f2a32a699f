#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "services/AppReviewManager.h"

// The game's settings that are not game rules: the advertising network's identifiers, the store this
// build is published in, and the web addresses of the store pages and the studio's social page.
// They come from config.json at the assets root; a missing or malformed file is logged once and the
// built-in values (the same as the shipped file's) are used instead.
class GameConfig {
public:
    using StoreType = AppReviewManager::StoreType;

    // The configuration of this run, read on first use.
    static GameConfig& Current();
    // Replaces the configuration of this run (a test's, or a re-read).
    static void SetCurrent(const GameConfig& config);
    // Reads config.json from the assets root (Resources); the built-in values when it cannot be used.
    static GameConfig Load();

    // A data asset of Resources: every field must be present and well formed.
    static std::optional<GameConfig> FromJson(const nlohmann::json& json, std::string* error);

    // "bazaar" or "myket"; nothing otherwise.
    static std::optional<StoreType> ParseStoreType(std::string_view name);
    // The command line's choice of store; false, with nothing changed, for an unknown name.
    bool SetStore(std::string_view name);
    // 36 characters: 8-4-4-4-12 hexadecimal digits.
    static bool IsGuid(std::string_view text);

    // Advertising.
    std::string appId = "a3eacd12-19fb-45f8-ac7c-899f0b69989e";
    std::string rewardedAdId = "818f24d8-1eb8-4dc6-acc9-fa477c41a9eb";
    std::string interstitialAdId = "2f6387ee-68dc-4fc4-a5f2-cd1c9cba87e2";
    std::string bannerAdId = "6bfd46d9-d0b2-4575-b911-5d1ed6f1fd07";
    // The store this build is published in.
    StoreType store = StoreType::Bazaar;
    // The house banner's game on each store's web site, and the studio's social page.
    std::string bazaarPage = "https://cafebazaar.ir/app/com.warmerge.zintra";
    std::string myketPage = "https://myket.ir/app/com.warmerge.zintra";
    std::string socialPage = "https://www.instagram.com/warmerge.games";
};
