#pragma once
#include "platform/scene/Component.h"

// Gives a component class one registered instance: the first live one created. A newcomer while
// one lives is neither registered nor destroyed. An instance whose object was destroyed no longer
// counts, so every new scene (and every test) registers its own.
template <typename T>
class Singleton : public Component {
public:
    // (a destroyed instance may wait a while to be freed; it stops counting at its destruction)
    static T* Instance() { return _instance && !_instance->isDestroyed() ? _instance : nullptr; }

    // Derived classes with creation work of their own call this first.
    void Awake() override {
        if (Instance() == nullptr) {
            _instance = static_cast<T*>(this);
            _registered = this;
        }
    }
    ~Singleton() override {
        if (_registered == this) {
            _instance = nullptr;
            _registered = nullptr;
        }
    }

private:
    static inline T* _instance = nullptr;
    static inline const Singleton* _registered = nullptr;
};
