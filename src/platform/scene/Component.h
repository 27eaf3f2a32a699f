#pragma once
#include <functional>

#include "platform/scene/Routine.h"

class Object;
class Scene;
class Transform;

// A piece of behaviour on an object. The scene calls Awake at creation, Start once before the
// first Update, Update every frame while the component is enabled and its object active,
// OnEnable / OnDisable when its object's activity in the hierarchy changes, and OnDestroy when its
// object is removed.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    // A component without per-frame work of its own keeps this one, and after its first call the
    // scene stops visiting it (the game scene has thousands of models, colliders and images).
    virtual void Update() { _noUpdate = true; }
    virtual void OnDestroy() {}
    // The object became active in the hierarchy again, or stopped being so (after creation only).
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    Object& gameObject() const { return *_object; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled = true;
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return _destroyed; }

    // Starts a timed sequence owned by this component; its first step runs inside this call.
    void StartRoutine(Routine routine);
    // Calls one of this component's own methods after seconds.
    template <typename T>
    void Invoke(void (T::*method)(), double seconds) {
        InvokeCall([self = static_cast<T*>(this), method] { (self->*method)(); }, seconds);
    }
    void InvokeCall(std::function<void()> call, double seconds);

protected:
    Component() = default;

private:
    friend class Object;
    friend class Scene;
    Object* _object = nullptr;
    unsigned long long _serial = 0;  // creation order in its scene
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;
    bool _noUpdate = false;
};
