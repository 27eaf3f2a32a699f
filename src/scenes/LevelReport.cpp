#include "scenes/LevelReport.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameEventsManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/LevelsInformation.h"
#include "platform/assets/Resources.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Scene.h"

namespace {
// Puts the run's store back as it was, however the report ends.
class StoreSwap {
public:
    explicit StoreSwap(PrefsBackend* store) : _previous(PlayerPrefs::Backend()) { PlayerPrefs::SetBackend(store); }
    ~StoreSwap() { PlayerPrefs::SetBackend(_previous); }
    StoreSwap(const StoreSwap&) = delete;
    StoreSwap& operator=(const StoreSwap&) = delete;

private:
    PrefsBackend* _previous;
};
}  // namespace

int RunLevelReport(std::ostream& out) {
    const std::string& root = Resources::Root();
    if (root.empty()) {
        std::cerr << "warmerge: the game's assets were not found (set WARMERGE_ASSETS to the assets folder)\n";
        return 2;
    }

    MemoryPrefsBackend memory;
    StoreSwap swap(&memory);
    // The report is gathered first and written only when every level could be read, so that a
    // broken level never passes for a complete report.
    std::ostringstream report;
    std::string unreadable;
    std::size_t unreadableCount = 0;
    {
        Scene scene("LevelReport");
        auto* gameManager = scene.CreateObject("GameManager")->AddComponent<GameManager>();
        gameManager->gameEventsManager = scene.CreateObject("GameEventsManager")->AddComponent<GameEventsManager>();
        scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
        auto* information = scene.CreateObject("LevelsInformation")->AddComponent<LevelsInformation>();
        information->sink = [&report](const std::string& text) { report << text << '\n'; };
        scene.SetLateStart({gameManager});
        scene.Begin();
        // A few level numbers are enough to start looking; the log holds every error.
        const std::vector<std::int32_t>& levels = information->unreadableLevels();
        unreadableCount = levels.size();
        for (std::size_t i = 0; i < levels.size() && i < 5; ++i)
            unreadable += (i ? ", " : "") + std::to_string(levels[i]);
        if (levels.size() > 5) unreadable += " and " + std::to_string(levels.size() - 5) + " more";
    }
    if (!unreadable.empty()) {
        std::cerr << "warmerge: the level report cannot be made from " << root
                  << (unreadableCount > 1 ? ": levels " : ": level ") << unreadable
                  << " cannot be read (see the errors above)\n";
        return 2;
    }
    out << report.str();
    out.flush();
    return 0;
}
