#pragma once
#include <ostream>

// `warmerge --check-assets`: reads every data asset the game uses (the 300 levels, every soldier
// level of each kind, the boosters and the configuration) as the game would, and checks that each
// level's formation asks only for soldiers that exist. Each damaged file is named on err, one line a
// file; a summary goes to out. Returns 0 when all are sound, 2 otherwise.
class AssetCheck {
public:
    AssetCheck() = delete;
    static int Run(std::ostream& out, std::ostream& err);
};
