#pragma once
#include <vector>

// Keeps the mix of overlapping one-shots below full scale, so that it never clips: a sound starts
// at the volume it asks for when what the channels playing can still reach leaves room for it, and
// quieter, just fitting, when it does not (in a melee of dozens of blows, the newest ones). What a
// channel can still reach is the loudest sample of the rest of its clip, known block by block, so
// that a fading sound soon leaves room again. Sounds are never cut.
class MixHeadroom {
public:
    // Blocks of 10 ms, and a little under full scale. Times are those of the mixer's own clock (the
    // sound it has mixed so far), so that a sound's place in its clip is known however late the
    // device plays.
    static constexpr double kBlockSeconds = 0.01;
    static constexpr float kFullScale = 0.97f;
    // Softer than this, a sound is not worth starting.
    static constexpr float kInaudible = 0.01f;

    explicit MixHeadroom(int channels);

    // The loudest sample of a clip from the start of each block to its end.
    static std::vector<float> TailPeaks(const std::vector<float>& samples, int sampleRate);

    // The volume, at most `volume`, at which a sound of these tail peaks may start at `now`
    // (seconds) beside what plays on the other channels; 0 when it would not be heard.
    float Fit(int channel, const std::vector<float>& tail, float volume, double now) const;
    // A sound started on a channel (its tail peaks must outlive the play), or a channel fell silent.
    void Start(int channel, const std::vector<float>* tail, float volume, double now);
    void Stop(int channel);
    // While the device is paused, nothing fades.
    void Pause(double now);
    void Resume(double now);

private:
    struct Voice {
        const std::vector<float>* tail = nullptr;
        float volume = 0.0f;
        double started = 0.0;
    };
    // What every channel but one can still reach at `now`.
    float Load(int except, double now) const;

    std::vector<Voice> _voices;
    double _pausedAt = -1.0;
};
