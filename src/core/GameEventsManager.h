#pragma once
#include <map>

#include "core/GameEventType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

// Keeps, for each level event, the ordered callbacks that the game's components registered.
class GameEventsManager : public Component {
public:
    void SubscribeEvents(GameEventType eventType, const Action<>& listener);
    void UnsubscribeEvents(GameEventType eventType, const Action<>& listener);
    // Runs the type's callbacks in subscription order, each to completion, before returning.
    void InvokeEvent(GameEventType eventType);

    // An entry exists from the first subscription to its type on, and is never removed.
    std::map<GameEventType, Event<>> Events;
};
