#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

// Plays clips once through the scene's audio backend; sounds overlap.
class AudioSource : public Component {
public:
    float volume = 1.0f;
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};
