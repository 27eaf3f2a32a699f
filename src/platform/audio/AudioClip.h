#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A sound: mono samples in [-1, 1] at a sample rate, and a name for logs and recordings.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100)
        : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {}

    const std::string& name() const { return _name; }
    const std::vector<float>& samples() const { return _samples; }
    int sampleRate() const { return _sampleRate; }
    float length() const { return _sampleRate > 0 ? static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate) : 0.0f; }

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;
