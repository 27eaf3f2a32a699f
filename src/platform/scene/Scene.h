#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneServices.h"
#include "platform/scene/SceneSystem.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/Template.h"

// A scene: its objects in creation order, their components, the clock, the random generators, the
// pointer, the engine systems and the timed sequences. One frame runs in a fixed order: input,
// physics, updates, timed sequences and delayed calls, destructions, then the save store commits.
class Scene {
public:
    explicit Scene(std::string name = "Scene", std::uint64_t seed = 1, SceneServices services = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Lifecycle: Begin calls Awake on every component in creation order, then Start on every one
    // in the same order, except the late starters, which start after all others in the order given.
    void SetLateStart(std::vector<Component*> lateStarters) { _lateStart = std::move(lateStarters); }
    void Begin();
    void Step(double dt);
    bool begun() const { return _begun; }

    // Building.
    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    Object* Instantiate(const Template& t, Object* parent = nullptr);
    void Destroy(Object* object, double delay = 0.0);

    // Look-ups. Find<T> is the one component of a class (the first created), active or not.
    // Components are kept by their class as well, so a look-up asks each class once whether it is
    // a T instead of asking every one of the scene's thousands of components.
    template <typename T>
    T* Find() const {
        T* first = nullptr;
        for (const auto& [type, cls] : _byClass) {
            const std::vector<Component*>& members = cls.members;
            if (members.empty() || !dynamic_cast<T*>(members.front())) continue;
            for (Component* c : members) {
                if (c->isDestroyed()) continue;
                if (!first || c->_serial < SerialOf(first)) first = dynamic_cast<T*>(c);
                break;
            }
        }
        return first;
    }
    template <typename T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        bool severalClasses = false;
        for (const auto& [type, cls] : _byClass) {
            const std::vector<Component*>& members = cls.members;
            if (members.empty() || !dynamic_cast<T*>(members.front())) continue;
            severalClasses = severalClasses || !out.empty();
            for (Component* c : members)
                if (!c->isDestroyed()) out.push_back(dynamic_cast<T*>(c));
        }
        if (severalClasses) std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return SerialOf(a) < SerialOf(b); });
        return out;
    }
    Object* FindObject(const std::string& name) const;
    // Every object, in creation order; a destroyed one may still be among them, marked
    // isDestroyPending(), until the list is next closed up.
    const std::vector<std::unique_ptr<Object>>& objects() const { return _objects; }
    // Depth-first drawing order of an object: later is drawn on top.
    std::vector<int> HierarchyPath(const Object& o) const;

    // Engine systems (input delivery, physics), owned by the scene.
    template <typename T, typename... A>
    T* AddSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        _systems.push_back(std::move(s));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Time.
    double time() const { return _time; }
    float deltaTime() const { return _deltaTime; }
    std::int64_t frameCount() const { return _frame; }

    const std::string& name() const { return _name; }
    // The game's luck: the chance chests, the house banner, the review request, the notifications.
    Random& random() { return _random; }
    // The look's own generator, for draws that only move what is seen (the camera's shake, particles)
    // and whose number depends on how a fight went: a different enemy formation, or a booster more,
    // must not change the coins of a later level's chests. Seeded from the scene's seed, so a run
    // with one seed still repeats both exactly.
    Random& lookRandom() { return _lookRandom; }
    Input& input() { return _input; }
    Scheduler& scheduler() { return _scheduler; }
    SceneServices& services() { return _services; }
    // Whether a window draws this scene. Work that only changes how things look (the soldiers'
    // limbs, say) is skipped where nobody looks: headless runs, scenarios and the fight simulator.
    bool drawn() const { return _drawn; }
    void SetDrawn(bool drawn) { _drawn = drawn; }
    // Screen size in pixels (the headless screen is 1080 x 1920).
    Vector2 screenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }
    // The screen's top and bottom bands, in pixels, that controls keep clear of (a notch, a gesture bar).
    Vector2 safeArea() const { return _safeArea; }
    void SetSafeArea(Vector2 topBottom) { _safeArea = topBottom; }
    // The bands of a safe area as a screen keeps them, top and bottom: none where they would leave
    // less than half the reference screen's height scaled to the screen (a damaged setting, not a
    // phone). The canvas and the camera both fit within what is left.
    static Vector2 SafeInsets(Vector2 screenSize, Vector2 safeArea);
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

private:
    friend class Object;
    static unsigned long long SerialOf(const Component* c) { return c->_serial; }
    void Register(Component* c);
    struct ClassComponents;
    ClassComponents& ClassOf(const Component* c);
    void AwakeComponent(Component* c);
    void StartComponent(Component* c);
    void RunPendingStarts();
    void RemoveDueObjects();
    void CompactRemoved();
    void CollectSubtree(Object* o, std::vector<Object*>& out);

    std::string _name;
    std::vector<std::unique_ptr<Object>> _objects;
    std::vector<Component*> _components;
    // The same components by their class, each list in creation order. Whether a class has
    // per-frame work is a property of the class: once one of its components turns out to have
    // none, the class is idle, and every component of it leaves the updating list, hidden ones too.
    struct ClassComponents {
        std::vector<Component*> members;
        bool idle = false;
    };
    std::unordered_map<std::type_index, ClassComponents> _byClass;
    // The same entries by the address of the class's type record, asked first: a type_index's
    // hash reads the class's whole name, and every component added to a scene asks for its class.
    // (A class seen from two libraries may have two records; both lead to its one entry.)
    std::unordered_map<const std::type_info*, ClassComponents*> _classByRecord;
    unsigned long long _nextSerial = 0;
    // The components still visited every frame (those of classes not idle), in creation order.
    std::vector<Component*> _updating;
    // Of those, the ones on active objects: what a frame actually visits.
    std::vector<Component*> _activeUpdating;
    bool _activityChanged = true;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _lateStart;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    double _time = 0.0;
    float _deltaTime = 0.0f;
    std::int64_t _frame = 0;
    Random _random;
    Random _lookRandom;
    Input _input;
    Scheduler _scheduler;
    SceneServices _services;
    Vector2 _screenSize{1080.0f, 1920.0f};
    Vector2 _safeArea{0.0f};
    bool _begun = false;
    bool _drawn = false;
    int _buildDepth = 0;
    std::vector<Object*> _destroyQueue;  // objects whose destruction is asked for, in order
    static constexpr std::size_t kCompactionMinimum = 256;
    std::size_t _removedSinceCompaction = 0;
};
