#include "core/SceneLoadingManager.h"

#include <algorithm>

#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

void SceneLoadingManager::Start() { StartRoutine(LoadSceneIE()); }

void SceneLoadingManager::SetBar(float fill) {
    if (loadingBarValue) loadingBarValue->SetFillAmount(fill);
}

Routine SceneLoadingManager::LoadSceneIE() {
    SetBar(0.0f);
    // The build starts now, behind the pause, and is held there until the pause is over.
    AsyncOperation* operation = SceneManager::LoadSceneAsync(sceneName);
    if (!operation) {
        Log::Error("the loading scene cannot load \"{}\"", sceneName);
        co_return;
    }
    operation->allowSceneActivation = false;
    // The load stands at 0.9 once only the new scene's activation remains: the bar is full then.
    // During the pause the bar runs no faster than the pause itself, so that a quick build still
    // shows the bar fill over the whole pause rather than standing full; it never runs ahead of
    // the build.
    const double begin = scene().time();
    for (double elapsed = 0.0; elapsed < delayTimeToStart; elapsed = scene().time() - begin) {
        const float built = std::clamp(operation->progress() / 0.9f, 0.0f, 1.0f);
        SetBar(std::min(built, static_cast<float>(elapsed / delayTimeToStart)));
        co_await NextFrame();
    }
    operation->allowSceneActivation = true;
    while (!operation->isDone()) {
        SetBar(std::clamp(operation->progress() / 0.9f, 0.0f, 1.0f));
        co_await NextFrame();
    }
}
