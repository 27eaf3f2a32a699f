#pragma once
#include <ostream>

// The headless level report (`warmerge --level-report`): every designed level's enemy totals, two
// lines a level, written to `out`. It runs on a store in memory, so the player's save is never
// touched, and reaches no outside service. Returns 0, or 2 with a message on standard error when
// the game's assets cannot be found or a level cannot be read (nothing is written to `out` then).
int RunLevelReport(std::ostream& out);
