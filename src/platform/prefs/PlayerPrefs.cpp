/*
 * Hands each call on to the one backend set for the whole program and answers in its place when
 * none is set, so callers need no check of their own.
 */
#include "platform/prefs/PlayerPrefs.h"

void PlayerPrefs::SetBackend(PrefsBackend* backend) { _backend = backend; }

PrefsBackend* PlayerPrefs::Backend() { return _backend; }

bool PlayerPrefs::HasKey(const std::string& key) { return _backend != nullptr && _backend->HasKey(key); }

std::string PlayerPrefs::GetString(const std::string& key) {
    return _backend != nullptr ? _backend->GetString(key) : std::string();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (_backend != nullptr) _backend->SetString(key, value);
}

std::vector<std::string> PlayerPrefs::Keys() {
    return _backend != nullptr ? _backend->Keys() : std::vector<std::string>();
}

// With no backend nothing can be waiting, so a commit counts as done, not as failed.
bool PlayerPrefs::Commit() { return _backend == nullptr || _backend->Commit(); }

bool PlayerPrefs::Unsaved() { return _backend != nullptr && _backend->Unsaved(); }

bool PlayerPrefs::Recovered() { return _backend != nullptr && _backend->Recovered(); }
