// The asset loader as a damaged or hand-edited data file feeds it: any bytes in a level, soldier,
// booster or configuration file, read through the loader the game uses.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

#include "board/SoldierScriptableObject.h"
#include "boosters/BoosterScriptableObject.h"
#include "core/LevelEnemiesScriptableObject.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Log.h"
#include "services/GameConfig.h"

namespace {
std::string g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::Init();
    Log::SetLevel("off");
    std::string pattern = "/dev/shm/warmerge-fuzz-assets-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        pattern = "/tmp/warmerge-fuzz-assets-XXXXXX";
        if (!::mkdtemp(pattern.data())) return 0;
    }
    g_root = pattern;
    Resources::SetRoot(g_root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (g_root.empty() || size == 0) return 0;
    // The first byte chooses the kind of asset; the rest is its file.
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        std::ofstream(g_root + "/asset.json", std::ios::binary | std::ios::trunc) << content;
    }
    Resources::ClearCache();
    std::string error;
    switch (data[0] % 4) {
        case 0: (void)Resources::Load<LevelEnemiesScriptableObject>("asset", &error); break;
        case 1: (void)Resources::Load<SoldierScriptableObject>("asset", &error); break;
        case 2: (void)Resources::Load<BoosterScriptableObject>("asset", &error); break;
        default: (void)Resources::Load<GameConfig>("asset", &error); break;
    }
    return 0;
}
