#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// What a recording backend keeps of what it was asked: the most recent requests only, never more
// than twice `kept` (the oldest are dropped in one go), so that a long headless run, a soak of
// thousands of fights, holds its memory flat while a test still sees every request of its short run.
template <typename T>
void AppendRecent(std::vector<T>& entries, T entry, std::size_t kept = 256) {
    if (entries.size() >= 2 * kept) entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kept));
    entries.push_back(std::move(entry));
}
