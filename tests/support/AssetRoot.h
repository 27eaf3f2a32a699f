#pragma once
#include <string>

#include "BuildSettings.h"
#include "platform/assets/Resources.h"

// Points the asset loader at a folder for as long as it lives, then puts the previous folder back
// (each change forgets the cached assets).
class AssetRoot {
public:
    explicit AssetRoot(const std::string& root) : _previous(Resources::Root()) { Resources::SetRoot(root); }
    ~AssetRoot() { Resources::SetRoot(_previous); }
    AssetRoot(const AssetRoot&) = delete;
    AssetRoot& operator=(const AssetRoot&) = delete;

    // The hand-written assets of the tests, and the deliberately broken ones.
    static std::string Fixtures() { return std::string(BuildSettings::kTestFixturesDir) + "/assets"; }
    static std::string BadFixtures() { return std::string(BuildSettings::kTestFixturesDir) + "/bad-assets"; }
    // The game's own assets.
    static std::string Shipped() { return BuildSettings::kSourceAssetsDir; }

private:
    std::string _previous;
};
