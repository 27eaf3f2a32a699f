#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A sound: mono samples in [-1, 1] at a sample rate, and a name for logs and recordings. A clip the
// game synthesises makes its samples the first time something asks for them: only an audio device
// does, so a run that plays into a recording never spends the time.
class AudioClip {
public:
    using Synthesiser = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100)
        : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {}
    AudioClip(std::string name, Synthesiser synthesise, int sampleRate)
        : _name(std::move(name)), _synthesise(std::move(synthesise)), _sampleRate(sampleRate) {}

    const std::string& name() const { return _name; }
    const std::vector<float>& samples() const {
        if (_synthesise) {
            _samples = _synthesise();
            _synthesise = nullptr;
        }
        return _samples;
    }
    int sampleRate() const { return _sampleRate; }
    float length() const {
        return _sampleRate > 0 ? static_cast<float>(samples().size()) / static_cast<float>(_sampleRate) : 0.0f;
    }
    // Whether the samples exist yet (a synthesised clip nobody has played has none).
    bool synthesised() const { return !_synthesise; }

private:
    std::string _name;
    mutable Synthesiser _synthesise;
    mutable std::vector<float> _samples;
    int _sampleRate;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;
