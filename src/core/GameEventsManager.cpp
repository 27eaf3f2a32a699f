/*
 * Routes each level event to its own callback list; subscribing creates a missing list, while
 * unsubscribing or invoking without one does nothing.
 */
#include "core/GameEventsManager.h"

void GameEventsManager::SubscribeEvents(GameEventType eventType, const Action<>& listener) {
    Events[eventType].Subscribe(listener);
}

void GameEventsManager::UnsubscribeEvents(GameEventType eventType, const Action<>& listener) {
    if (auto it = Events.find(eventType); it != Events.end()) it->second.Unsubscribe(listener);
}

void GameEventsManager::InvokeEvent(GameEventType eventType) {
    if (auto it = Events.find(eventType); it != Events.end()) it->second.Invoke();
}
