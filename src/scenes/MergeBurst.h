#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

class Animator;
class Image;
class Object;
class Text;

// The pop of a merge over the soldier that rose a level: a white flash that swells and fades, a
// ring of golden sparkles flying out, and "LV n" rising over its head, for a little under a second
// from the moment its model enters the "Upgrade" state, with the merge's sound. It only shows and
// sounds: the merge itself is done.
class MergeBurst : public Component {
public:
    static constexpr float kDuration = 0.8f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Scene design: the model's animator, the burst's root (hidden between merges), its flash, its
    // sparkles, its label and its sound.
    Animator* animator = nullptr;
    Object* burst = nullptr;
    Image* flash = nullptr;
    std::vector<Image*> sparkles;
    Text* label = nullptr;
    AudioClipRef sound;

private:
    void Show(float t);

    std::string _lastState;
    float _time = kDuration;
};
