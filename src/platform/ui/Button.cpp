/*
 * Passes a click to onClick's subscribers, or drops it while not interactable.
 */
#include "platform/ui/Button.h"

void Button::Click() {
    if (interactable) onClick.Invoke();
}
