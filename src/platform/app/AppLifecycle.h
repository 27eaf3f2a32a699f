#pragma once

class AudioBackend;

// What a phone asks of a game when the player leaves it (another app comes to the front, the screen
// turns off) and what a desktop player expects when the window loses the focus or is minimised:
// the game stops where it is, falls silent and commits the save, and on the player's return it
// goes on from that very moment. The frame loop asks `away` and passes no time while it holds.
class AppLifecycle {
public:
    explicit AppLifecycle(AudioBackend* audio = nullptr) : _audio(audio) {}

    // The player left: no time passes in fights or timed sequences from the next frame on, the
    // sound stops, and every entry written so far is committed to the save store. Leaving twice
    // is leaving once.
    void Leave();
    // The player came back: sound, and time, go on.
    void Return();

    bool away() const { return _away; }

private:
    AudioBackend* _audio = nullptr;
    bool _away = false;
};
