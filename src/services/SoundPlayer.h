#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

// Lets the scene design (controls, animation events) play a clip through the game's sounds.
class SoundPlayer : public Component {
public:
    void PlaySound(const AudioClipRef& clip);
};
