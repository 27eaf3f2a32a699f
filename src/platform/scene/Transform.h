#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Math.h"

class Object;

// Where an object stands: a local pose relative to its parent, and the world pose that follows.
class Transform {
public:
    // Held on a transform by what keeps a copy of where its object stands (the physics world's copy
    // of a collider): marked `changed` when the world pose goes out of date (it or a parent moved,
    // or it changed parents) and when the object's activity in the hierarchy changes, so that the
    // copy is looked at again only then. Whoever sets `changed` back must read the pose then.
    struct Watch {
        bool changed = true;
        Watch* next = nullptr;
    };

    explicit Transform(Object* owner) : _object(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& gameObject() const { return *_object; }

    // Counts the changes of parents anywhere that can change a live object's chain of parents, so
    // a holder of such a chain knows when to look again. (an object removed from the scene leaves
    // no live chain behind: its children and components go with it)
    static std::uint64_t hierarchyChanges() { return s_hierarchyChanges; }

    // Hierarchy. worldPositionStays keeps the world pose across the change.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    // Moves it after its siblings: drawn over them and first to take a press.
    void SetAsLastSibling();
    // Moves it to `index` among its siblings (clamped to their number), the others keeping their order.
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* other) const;

    // Local pose. Setting the pose it already has moves nothing: the world pose below stays kept
    // (a soldier that already faces its enemy does not make its model and collider work again).
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        if (p == _localPosition) return;
        _localPosition = p;
        _positionFrom = 0;
        MarkWorldDirty();
    }
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        if (q == _localRotation) return;
        _localRotation = q;
        MarkWorldDirty();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        if (s == _localScale) return;
        _localScale = s;
        MarkWorldDirty();
    }

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;
    const glm::mat4& localToWorldMatrix() const;
    // Its inverse, worked out at the first call after a move and kept (a tile's soldier is placed
    // through its tile's every step).
    const glm::mat4& worldToLocalMatrix() const;
    // A new number each time the world pose is worked out anew, never the same for two transforms:
    // equal numbers, the same world pose.
    std::uint64_t worldVersion() const {
        RefreshWorld();
        return _worldVersion;
    }

    // A watch stays on until it is taken off, which its holder does before it goes.
    void AddWatch(Watch* watch);
    void RemoveWatch(Watch* watch);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    void LookAt(const Vector3& worldTarget);
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

private:
    friend class Object;
    friend class Scene;
    void DetachChild(Transform* child);
    void MarkWatches() {
        for (Watch* w = _watches; w; w = w->next) w->changed = true;
    }
    // The world pose is worked out when asked and kept until this transform or a parent moves.
    // A transform whose pose is out of date has every child out of date too, so marking stops at
    // the first one already marked.
    void MarkWorldDirty();
    void RefreshWorld() const {
        if (_worldDirty) ComputeWorld();
    }
    void ComputeWorld() const;

    static inline std::uint64_t s_hierarchyChanges = 0;
    static inline std::uint64_t s_worldVersions = 0;  // the last world version given out

    Object* _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    // Made at the first call of worldToLocalMatrix: few transforms are ever asked (the parents of
    // what code places by its world position), and the game scene holds a thousand and more.
    mutable std::unique_ptr<glm::mat4> _worldInverse;
    mutable bool _worldInverseKept = false;
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 _worldScale{1.0f};
    mutable bool _worldDirty = true;
    mutable std::uint64_t _worldVersion = 0;
    // The world position, kept with the parent's world version it was worked out from (0: none;
    // versions are never shared, so a new parent never matches): soldiers read each other's
    // positions many times a frame, most of them through tiles that stand still.
    mutable Vector3 _position{0.0f};
    mutable std::uint64_t _positionFrom = 0;
    Watch* _watches = nullptr;
};
