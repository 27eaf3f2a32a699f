/*
 * Builds scenes from registered step lists and keeps one of them running. LoadScene runs the steps
 * and begins the scene within the call, while LoadAsync leaves them in _pending for Step to work
 * through after the running scene's frame. Once they are done and the operation allows activation,
 * Step swaps the scene in and begins it.
 */
#include "platform/scene/SceneManager.h"

#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"

SceneManager::SceneManager(std::uint64_t seed, SceneServices services) : _seed(seed), _services(services) {
    if (!_current) _current = this;
}

SceneManager::~SceneManager() {
    _pending.reset();
    _active.reset();
    if (_current == this) _current = nullptr;
}

void SceneManager::Register(const std::string& name, Definition definition) { _definitions[name] = std::move(definition); }

std::unique_ptr<Scene> SceneManager::MakeScene(const std::string& name) {
    // The same seed goes to each scene, so its random sequence restarts with every load.
    auto scene = std::make_unique<Scene>(name, _seed, _services);
    scene->SetDrawn(drawScenes);
    return scene;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto it = _definitions.find(name);
    if (it == _definitions.end()) {
        Log::Error("there is no scene named \"{}\"", name);
        return false;
    }
    auto scene = MakeScene(name);
    for (const BuildStep& step : it->second()) step(*scene);
    _active.reset();
    _active = std::move(scene);
    _active->Begin();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(const std::string& name) {
    auto it = _definitions.find(name);
    if (it == _definitions.end()) {
        Log::Error("there is no scene named \"{}\"", name);
        return nullptr;
    }
    if (_pending) return _pending->operation;  // one load at a time
    _pending = std::make_unique<PendingLoad>();
    _pending->name = name;
    _pending->scene = MakeScene(name);
    _pending->steps = it->second();
    _pending->operation = std::make_shared<AsyncOperation>();
    return _pending->operation;
}

AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name) {
    if (!_current) return nullptr;
    // The raw pointer outlives this shared one because _pending, then _finished, holds the
    // operation, until another load finishes.
    return _current->LoadAsync(name).get();
}

Scene* SceneManager::ready() const {
    if (!_pending || _pending->next < _pending->steps.size() || _pending->operation->allowSceneActivation)
        return nullptr;
    return _pending->scene.get();
}

void SceneManager::AdvanceLoad() {
    PendingLoad& p = *_pending;
    const auto start = std::chrono::steady_clock::now();
    while (p.next < p.steps.size()) {
        p.steps[p.next++](*p.scene);
        // Checked after a step, so a frame builds at least one, and a long step can overrun the
        // budget.
        if (std::chrono::steady_clock::now() - start >= frameBudget) break;
    }
    const float built = p.steps.empty() ? 1.0f : static_cast<float>(p.next) / static_cast<float>(p.steps.size());
    // Three of six steps give 0.45; a fully built scene stays at 0.9 while it waits for
    // activation.
    p.operation->_progress = 0.9f * built;
}

void SceneManager::Step(double dt) {
    // A load asked for during this frame begins building in the next, so that the frame that asked
    // reports its first progress before any work is done.
    const bool hadPending = _pending != nullptr;
    if (_active) _active->Step(dt);
    if (!hadPending || !_pending) return;
    AdvanceLoad();
    if (_pending->next < _pending->steps.size() || !_pending->operation->allowSceneActivation) return;
    // Activation: the new scene replaces the running one at the end of the frame.
    std::unique_ptr<PendingLoad> done = std::move(_pending);
    // The old scene is freed before the new one's Awake and Start run; with _pending already
    // emptied, those may ask for another load.
    _active.reset();
    _active = std::move(done->scene);
    _active->Begin();
    done->operation->_done = true;
    _finished = done->operation;
}
