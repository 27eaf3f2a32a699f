#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/AsyncOperation.h"
#include "platform/scene/SceneServices.h"

class Scene;

// Owns the running scene and loads the next one step by step across frames, within a small time
// budget a frame (its assets first, then its objects), replacing the running scene at the end of the
// frame in which it is ready.
class SceneManager {
public:
    using BuildStep = std::function<void(Scene&)>;
    // A scene's definition: the steps that build it, in order.
    using Definition = std::function<std::vector<BuildStep>()>;

    SceneManager(std::uint64_t seed, SceneServices services);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(const std::string& name, Definition definition);
    // Builds and begins a scene at once (the first scene of a run).
    bool LoadScene(const std::string& name);
    // Starts building a scene in the background; nothing when the name is unknown.
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    // The running manager's LoadAsync, for components.
    static AsyncOperation* LoadSceneAsync(const std::string& name);

    // One frame: the running scene steps, the background load advances, and a ready scene replaces
    // the running one.
    void Step(double dt);
    Scene* active() const { return _active.get(); }
    bool loading() const { return _pending != nullptr; }
    // Whether the scene being loaded waits for its activation to be allowed.
    bool holding() const { return _pending && !_pending->operation->allowSceneActivation; }
    // The scene being loaded once it is wholly built and only waits for its activation (its
    // objects made, nothing awoken yet), so that a window can prepare its pictures; else null.
    Scene* ready() const;

    // Whether the scenes it makes are drawn in a window (see Scene::drawn).
    bool drawScenes = false;

    // Time a frame may spend building the next scene; zero builds one step a frame.
    std::chrono::microseconds frameBudget{std::chrono::milliseconds(8)};

private:
    struct PendingLoad {
        std::string name;
        std::unique_ptr<Scene> scene;
        std::vector<BuildStep> steps;
        std::size_t next = 0;
        std::shared_ptr<AsyncOperation> operation;
    };
    void AdvanceLoad();
    std::unique_ptr<Scene> MakeScene(const std::string& name);

    static inline SceneManager* _current = nullptr;
    std::uint64_t _seed;
    SceneServices _services;
    std::map<std::string, Definition> _definitions;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<PendingLoad> _pending;
    // The last finished load stays readable (a component holds its progress) until the next one.
    std::shared_ptr<AsyncOperation> _finished;
};
