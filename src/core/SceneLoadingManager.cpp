#include "core/SceneLoadingManager.h"

#include <algorithm>

#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

void SceneLoadingManager::Start() { StartRoutine(LoadSceneIE()); }

void SceneLoadingManager::SetBar(float fill) {
    if (loadingBarValue) loadingBarValue->SetFillAmount(fill);
}

Routine SceneLoadingManager::LoadSceneIE() {
    SetBar(0.0f);
    co_await Wait(delayTimeToStart);
    AsyncOperation* operation = SceneManager::LoadSceneAsync(sceneName);
    if (!operation) {
        Log::Error("the loading scene cannot load \"{}\"", sceneName);
        co_return;
    }
    // The load stands at 0.9 once only the new scene's activation remains: the bar is full then.
    while (!operation->isDone()) {
        SetBar(std::clamp(operation->progress() / 0.9f, 0.0f, 1.0f));
        co_await NextFrame();
    }
}
