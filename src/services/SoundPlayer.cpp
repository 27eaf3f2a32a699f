/*
 * Passes clips on to the SoundsManager instance; without one, nothing plays.
 */
#include "services/SoundPlayer.h"

#include "services/SoundsManager.h"

void SoundPlayer::PlaySound(const AudioClipRef& clip) {
    if (SoundsManager* s = SoundsManager::Instance()) s->PlaySound(clip);
}
