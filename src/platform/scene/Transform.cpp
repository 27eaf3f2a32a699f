#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/Object.h"

void Transform::MarkWorldDirty() {
    if (_worldDirty) return;
    _worldDirty = true;
    // (a transform out of date has every child out of date: a watch on one that is already out of
    // date was marked when it went so, and the pose has not been read since)
    MarkWatches();
    for (Transform* child : _children) child->MarkWorldDirty();
}

void Transform::ComputeWorld() const {
    // Translation · rotation · scale, written out: the products with identity matrices add nothing.
    const glm::mat3 r = glm::mat3_cast(_localRotation);
    const glm::mat4 local(Vector4(r[0] * _localScale.x, 0.0f), Vector4(r[1] * _localScale.y, 0.0f),
                          Vector4(r[2] * _localScale.z, 0.0f), Vector4(_localPosition, 1.0f));
    if (_parent) {
        _parent->RefreshWorld();
        _world = _parent->_world * local;
        _worldRotation = _parent->_worldRotation * _localRotation;
        _worldScale = _parent->_worldScale * _localScale;
    } else {
        _world = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldDirty = false;
    _worldInverseKept = false;
    _worldVersion = ++s_worldVersions;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    RefreshWorld();
    return _world;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    RefreshWorld();
    if (!_worldInverseKept) {
        if (!_worldInverse) _worldInverse = std::make_unique<glm::mat4>();
        *_worldInverse = glm::inverse(_world);
        _worldInverseKept = true;
    }
    return *_worldInverse;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // a cycle would lose both objects
    // The world pose is read only when it is to be kept: a scene design's thousands of new
    // objects take their places from their parents.
    Vector3 worldPos{0.0f};
    Quaternion worldRot{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 worldScale{1.0f};
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (_parent) _parent->DetachChild(this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    // A childless object without components lies on no one's chain of parents (a new arrow, a
    // model's part): only moving anything else counts as a change of the hierarchy.
    if (!_children.empty() || !_object->components().empty()) ++s_hierarchyChanges;
    MarkWorldDirty();
    _object->RefreshActivity();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = _parent ? _parent->lossyScale() : Vector3(1.0f);
        SetLocalScale(Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
}

void Transform::DetachChild(Transform* child) {
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

void Transform::SetAsLastSibling() {
    if (!_parent || _parent->_children.back() == this) return;
    _parent->DetachChild(this);
    _parent->_children.push_back(this);
    ++s_hierarchyChanges;
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    std::vector<Transform*>& siblings = _parent->_children;
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    const std::size_t to = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size()) - 1));
    const auto from = static_cast<std::size_t>(at - siblings.begin());
    if (from == to) return;
    // (the parents stay the same: nobody's chain of parents changes)
    if (from < to) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void Transform::AddWatch(Watch* watch) {
    watch->next = _watches;
    _watches = watch;
}

void Transform::RemoveWatch(Watch* watch) {
    for (Watch** w = &_watches; *w; w = &(*w)->next)
        if (*w == watch) {
            *w = watch->next;
            watch->next = nullptr;
            return;
        }
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& c = _parent->_children;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

Vector3 Transform::localEulerAngles() const { return Math::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    // The parent's pose applied to the local position, rather than the last column of the kept
    // matrix: the same value summed in another order, and the order fights have always used.
    _parent->RefreshWorld();
    if (_positionFrom != _parent->_worldVersion) {
        _position = Vector3(_parent->_world * Vector4(_localPosition, 1.0f));
        _positionFrom = _parent->_worldVersion;
    }
    return _position;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? Vector3(_parent->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

Quaternion Transform::rotation() const {
    RefreshWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : q);
}

Vector3 Transform::eulerAngles() const { return Math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }

Vector3 Transform::lossyScale() const {
    RefreshWorld();
    return _worldScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& worldTarget) {
    const Vector3 d = worldTarget - position();
    if (glm::length(d) > 1e-6f) SetRotation(Math::LookRotation(d));
}
