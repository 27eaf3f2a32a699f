#pragma once
#include "platform/audio/AudioClip.h"

// The game's sounds, synthesised so that the game carries no sound files: named at start, their
// samples made when an audio device first plays them.
class SoundBank {
public:
    static const SoundBank& Get();
    // Makes every clip's samples now rather than at its first play.
    void Synthesise() const;

    AudioClipRef click;
    AudioClipRef merge;
    AudioClipRef blow;
    AudioClipRef bowShot;
    AudioClipRef hit;
    AudioClipRef coin;
    AudioClipRef levelWin;
    AudioClipRef gameOver;

private:
    SoundBank();
};
