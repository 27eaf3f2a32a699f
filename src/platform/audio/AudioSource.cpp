/*
 * Multiplies the component's volume by the call's scale, clamps to [0, 1] and forwards; without a
 * backend, nothing happens.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Scene.h"

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (AudioBackend* backend = scene().services().audio)
        backend->PlayOneShot(clip, std::clamp(volume * volumeScale, 0.0f, 1.0f));
}
