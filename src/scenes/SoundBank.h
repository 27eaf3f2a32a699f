#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's sounds, synthesised so that the game carries no sound files: named at start, their
// samples made when an audio device first plays them. One clip an event, each of its own character
// so that the ear tells them apart in a busy fight, and each normalised to its own peak below full
// scale: together they leave the mix room (a melee's blows play at 0.3 and overlap by the dozen).
class SoundBank {
public:
    // The highest peak of any clip; the mix of a fight stays below full scale with it.
    static constexpr float kLoudestPeak = 0.6f;

    // The game's one bank. Another may be built (its clips are made afresh), as the tests do.
    static const SoundBank& Get();
    SoundBank();
    // Makes every clip's samples now rather than at its first play.
    void Synthesise() const;
    // Every clip, in a fixed order.
    std::vector<AudioClipRef> all() const;

    AudioClipRef click;     // a button
    AudioClipRef merge;     // two soldiers become one a level higher
    AudioClipRef blow;      // a Warrior's sword
    AudioClipRef bite;      // a Dragon's jaws
    AudioClipRef bowShot;   // an Archer's arrow
    AudioClipRef hit;       // a booster striking the enemy
    AudioClipRef coin;      // a flying coin reaches the counter
    AudioClipRef levelWin;  // the victory jingle
    AudioClipRef gameOver;  // the defeat jingle
};
