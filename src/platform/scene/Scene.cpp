#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/prefs/PlayerPrefs.h"

namespace {
// The look's generator runs from the scene's seed turned by a fixed pattern, so that it never walks
// in step with the game's luck.
constexpr std::uint64_t kLookSeedPattern = 0x9E3779B97F4A7C15ull;
}  // namespace

Scene::Scene(std::string name, std::uint64_t seed, SceneServices services)
    : _name(std::move(name)),
      _random(seed),
      _lookRandom(seed ^ kLookSeedPattern),
      _scheduler(&_time, &_frame),
      _services(services) {}

Scene::~Scene() {
    // Sequences first: their frames may refer to components.
    for (Component* c : _components) _scheduler.RemoveOwner(c);
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
        for (auto& c : (*it)->_components) c->_destroyed = true;
    _components.clear();
    _classByRecord.clear();
    _byClass.clear();
    _updating.clear();
    _activeUpdating.clear();
    _objects.clear();
}

Vector2 Scene::SafeInsets(Vector2 screenSize, Vector2 safeArea) {
    const float whole = std::min(screenSize.x / kReferenceWidth, screenSize.y / kReferenceHeight);
    const Vector2 insets(std::max(0.0f, safeArea.x), std::max(0.0f, safeArea.y));
    if (whole <= 0.0f || screenSize.y - insets.x - insets.y < kReferenceHeight * 0.5f * whole) return Vector2(0.0f);
    return insets;
}

Object* Scene::CreateObject(const std::string& name, Object* parent) {
    _objects.push_back(std::make_unique<Object>(this, name));
    Object* o = _objects.back().get();
    if (parent) o->transform().SetParent(&parent->transform(), false);
    return o;
}

Scene::ClassComponents& Scene::ClassOf(const Component* c) {
    const std::type_info& record = typeid(*c);
    auto known = _classByRecord.find(&record);
    if (known != _classByRecord.end()) return *known->second;
    ClassComponents& cls = _byClass[std::type_index(record)];
    _classByRecord.emplace(&record, &cls);
    return cls;
}

void Scene::Register(Component* c) {
    c->_serial = ++_nextSerial;
    _components.push_back(c);
    ClassComponents& cls = ClassOf(c);
    cls.members.push_back(c);
    if (!cls.idle) {
        _updating.push_back(c);
        _activityChanged = true;
    }
    if (_begun && _buildDepth == 0) {
        AwakeComponent(c);
        _pendingStart.push_back(c);
    }
}

void Scene::AwakeComponent(Component* c) {
    if (c->_awoken) return;
    c->_awoken = true;
    c->Awake();
}

void Scene::StartComponent(Component* c) {
    if (c->_started || c->_destroyed) return;
    c->_started = true;
    c->Start();
}

void Scene::Begin() {
    if (_begun) return;
    _begun = true;
    // Components created by an Awake are awoken here too, in creation order.
    for (std::size_t i = 0; i < _components.size(); ++i) AwakeComponent(_components[i]);
    // Everything created so far starts now; later creations start before their first update.
    // (components created by an Awake are among them, so nothing is left pending)
    const std::vector<Component*> all(_components.begin(), _components.end());
    _pendingStart.clear();
    for (Component* c : all)
        if (std::find(_lateStart.begin(), _lateStart.end(), c) == _lateStart.end()) StartComponent(c);
    for (Component* c : _lateStart) StartComponent(c);
}

Object* Scene::Instantiate(const Template& t, Object* parent) {
    const std::size_t first = _components.size();
    ++_buildDepth;
    Object* root = t ? t(*this, parent) : nullptr;
    --_buildDepth;
    if (_begun && _buildDepth == 0) {
        const std::vector<Component*> created(_components.begin() + static_cast<std::ptrdiff_t>(first), _components.end());
        for (Component* c : created) AwakeComponent(c);
        for (Component* c : created) _pendingStart.push_back(c);
    }
    return root;
}

void Scene::Destroy(Object* object, double delay) {
    if (!object || object->_removed) return;
    const double at = _time + std::max(0.0, delay);
    if (object->_destroyPending && object->_destroyAt <= at) return;
    if (!object->_destroyPending) _destroyQueue.push_back(object);
    object->_destroyPending = true;
    object->_destroyAt = at;
}

Object* Scene::FindObject(const std::string& name) const {
    for (auto& o : _objects)
        if (!o->_removed && o->_name == name) return o.get();
    return nullptr;
}

std::vector<int> Scene::HierarchyPath(const Object& o) const {
    std::vector<int> path;
    const Transform* t = &o.transform();
    while (t->parent()) {
        path.push_back(t->GetSiblingIndex());
        t = t->parent();
    }
    // Roots are ordered by creation.
    int rootIndex = 0;
    for (auto& obj : _objects) {
        if (&obj->transform() == t) break;
        if (!obj->transform().parent() && !obj->_removed) ++rootIndex;
    }
    path.push_back(rootIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

void Scene::RunPendingStarts() {
    if (_pendingStart.empty()) return;
    std::vector<Component*> starting;
    starting.swap(_pendingStart);
    for (Component* c : starting) StartComponent(c);
}

void Scene::Step(double dt) {
    if (!_begun) Begin();
    ++_frame;
    _deltaTime = static_cast<float>(dt);
    _time += dt;

    // 1. Input.
    _input.BeginFrame();
    // (by index: a system may be added while the systems run)
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->DeliverInput(*this);
    // 2. Physics.
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->StepPhysics(*this, _deltaTime);
    // 3. Updates, in creation order; components created during the pass update from the next frame.
    RunPendingStarts();
    if (_activityChanged) {
        // Only components on active objects are visited; the list is made again when something's
        // activity changed (or a component was added), not every frame.
        _activityChanged = false;
        _activeUpdating.clear();
        for (Component* c : _updating)
            if (c->_object->activeInHierarchy()) _activeUpdating.push_back(c);
    }
    const std::size_t count = _activeUpdating.size();
    bool idleFound = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _activeUpdating[i];
        if (c->_noUpdate) {
            idleFound = true;
            ClassOf(c).idle = true;
            continue;
        }
        if (c->_started && c->enabled && !c->_destroyed && c->_object->activeInHierarchy()) c->Update();
    }
    if (idleFound) {
        _updating.erase(
            std::remove_if(_updating.begin(), _updating.end(), [this](Component* c) { return ClassOf(c).idle; }),
            _updating.end());
        _activityChanged = true;
    }
    // 4. Timed sequences and delayed calls.
    _scheduler.Run();
    // 5. Destructions that are due.
    RemoveDueObjects();
    // 6. The save store commits what this frame wrote.
    PlayerPrefs::Commit();
}

void Scene::CollectSubtree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Transform* child : o->transform().children()) CollectSubtree(&child->gameObject(), out);
}

void Scene::RemoveDueObjects() {
    if (_destroyQueue.empty()) return;
    // Only the objects waiting for their destruction are looked at, not the whole scene.
    std::vector<Object*> due;
    std::vector<Object*> waiting;
    for (Object* o : _destroyQueue) {
        if (o->_removed) continue;
        if (_time + 1e-7 >= o->_destroyAt)
            CollectSubtree(o, due);
        else
            waiting.push_back(o);
    }
    _destroyQueue.swap(waiting);
    if (due.empty()) return;
    // Parents before their children, each once (a child may be due on its own too).
    std::unordered_set<Object*> seen;
    due.erase(std::remove_if(due.begin(), due.end(), [&](Object* o) { return !seen.insert(o).second; }), due.end());
    for (Object* o : due) {
        o->_removed = true;
        o->_destroyPending = true;
        for (auto& c : o->_components) {
            if (c->_destroyed) continue;
            c->OnDestroy();
            c->_destroyed = true;
            _scheduler.RemoveOwner(c.get());
        }
        for (auto& s : _systems) s->OnObjectDestroyed(*o);
    }
    _updating.erase(std::remove_if(_updating.begin(), _updating.end(), [](Component* c) { return c->_destroyed; }),
                    _updating.end());
    _activeUpdating.erase(
        std::remove_if(_activeUpdating.begin(), _activeUpdating.end(), [](Component* c) { return c->_destroyed; }),
        _activeUpdating.end());
    _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(), [](Component* c) { return c->_destroyed; }),
                        _pendingStart.end());
    _lateStart.erase(std::remove_if(_lateStart.begin(), _lateStart.end(), [](Component* c) { return c->_destroyed; }),
                     _lateStart.end());
    for (Object* o : due) {
        Transform& t = o->transform();
        if (t.parent() && !t.parent()->gameObject()._removed) t.parent()->DetachChild(&t);
    }
    // Objects removed with a parent leave the queue before they are freed.
    _destroyQueue.erase(std::remove_if(_destroyQueue.begin(), _destroyQueue.end(), [](Object* o) { return o->_removed; }),
                        _destroyQueue.end());
    // The long lists of all objects and components are closed up only now and then: an arrow that
    // lands every few frames would otherwise cost a pass over thousands of model parts each time.
    // Until then the removed ones stay in them, marked, and every look-up passes over them.
    _removedSinceCompaction += due.size();
    if (_removedSinceCompaction >= std::max<std::size_t>(kCompactionMinimum, _objects.size() / 4)) CompactRemoved();
}

void Scene::CompactRemoved() {
    _removedSinceCompaction = 0;
    const auto destroyed = [](Component* c) { return c->_destroyed; };
    _components.erase(std::remove_if(_components.begin(), _components.end(), destroyed), _components.end());
    for (auto& [type, cls] : _byClass)
        cls.members.erase(std::remove_if(cls.members.begin(), cls.members.end(), destroyed), cls.members.end());
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(), [](const auto& o) { return o->_removed; }),
                   _objects.end());
}
