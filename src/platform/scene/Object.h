#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class Scene;

// A thing in a scene: a name, an active flag, a transform and components.
class Object {
public:
    Object(Scene* scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    // Active in the hierarchy: it and every parent are active.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool isDestroyed() const { return _destroyPending && _removed; }
    bool isDestroyPending() const { return _destroyPending; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->isDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &_transform; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void CollectActivity(std::vector<std::pair<Object*, bool>>& out);
    // Works out the activity in the hierarchy of this object and everything below it again.
    void RefreshActivity();
    friend class Transform;

    Scene* _scene;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    // Activity in the hierarchy, kept up to date as activities and parents change, because every
    // frame asks it of every component.
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _removed = false;
    double _destroyAt = 0.0;
};
