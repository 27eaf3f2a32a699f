/*
 * Answers the preferences calls from a map in memory: a write is seen by the next read, a missing
 * key reads as empty text, and Commit reports success.
 */
#include "platform/prefs/MemoryPrefsBackend.h"

bool MemoryPrefsBackend::HasKey(const std::string& key) { return _entries.contains(key); }

std::string MemoryPrefsBackend::GetString(const std::string& key) {
    const auto found = _entries.find(key);
    return found == _entries.end() ? std::string() : found->second;
}

void MemoryPrefsBackend::SetString(const std::string& key, const std::string& value) { _entries[key] = value; }

std::vector<std::string> MemoryPrefsBackend::Keys() {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    // The map iterates in key order, so the keys come out sorted.
    for (const auto& entry : _entries) keys.push_back(entry.first);
    return keys;
}

// Nothing outlives the object, so there is nothing to make lasting.
bool MemoryPrefsBackend::Commit() { return true; }
