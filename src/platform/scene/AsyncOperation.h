#pragma once

// The progress of a scene being loaded in the background: 0 to 0.9 while it builds, 0.9 when only
// its activation remains, and done once it has replaced the current scene.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // Whether the scene replaces the current one as soon as it is built.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float _progress = 0.0f;
    bool _done = false;
};
