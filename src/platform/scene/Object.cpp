/*
 * Keeps each object's cached activity in step with its own flag and its parents', and tells
 * components when it changes. SetActive records the old activity of the whole subtree, refreshes
 * it, and only then calls the handlers, so that they see the finished state.
 */
#include "platform/scene/Object.h"

#include "platform/scene/Scene.h"

Object::Object(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)), _transform(this) {}

Object::~Object() = default;

void Object::RefreshActivity() {
    const Transform* parent = _transform.parent();
    const bool active = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (active != _activeInHierarchy) {
        _scene->_activityChanged = true;
        _transform.MarkWatches();
    }
    // Stored before the children are visited, because each child reads its parent's cached value.
    _activeInHierarchy = active;
    for (Transform* child : _transform.children()) child->gameObject().RefreshActivity();
}

void Object::CollectActivity(std::vector<std::pair<Object*, bool>>& out) {
    out.emplace_back(this, activeInHierarchy());
    for (Transform* child : _transform.children()) child->gameObject().CollectActivity(out);
}

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent nothing below changes its activity in the hierarchy: the scene
    // design hides thousands of new models under hidden soldiers this way.
    if (const Transform* parent = _transform.parent(); parent && !parent->gameObject()._activeInHierarchy) {
        // The cached activity is already false; the flag counts once the parent becomes active and
        // RefreshActivity reads it.
        _activeSelf = active;
        return;
    }
    std::vector<std::pair<Object*, bool>> before;
    CollectActivity(before);
    _activeSelf = active;
    RefreshActivity();
    for (auto& [o, wasActive] : before) {
        const bool nowActive = o->activeInHierarchy();
        if (nowActive == wasActive) continue;
        for (auto& c : o->_components) {
            // A component's own enabled flag is not looked at, so one that is switched off is
            // called too.
            if (!c->_awoken || c->_destroyed) continue;
            if (nowActive) c->OnEnable();
            else c->OnDisable();
        }
    }
}

void Object::Attach(std::unique_ptr<Component> c) {
    // Set before Register, because the component reaches its transform and scene through this
    // pointer.
    c->_object = this;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    _scene->Register(raw);
}
