#include "platform/app/AppLifecycle.h"

#include "platform/audio/AudioBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Log.h"

void AppLifecycle::Leave() {
    if (_away) return;
    _away = true;
    if (_audio) _audio->SetMuted(true);
    // A phone may end an app in the background without a word: what the player did is kept now.
    if (!PlayerPrefs::Commit()) Log::Warn("the save could not be committed as the player left; it is tried again later");
    Log::Info("the game pauses while the player is away");
}

void AppLifecycle::Return() {
    if (!_away) return;
    _away = false;
    if (_audio) _audio->SetMuted(false);
    Log::Info("the game goes on");
}
