#include "platform/scene/Object.h"

#include "platform/scene/Scene.h"

Object::Object(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)), _transform(this) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void Object::Attach(std::unique_ptr<Component> c) {
    c->_object = this;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    _scene->Register(raw);
}
