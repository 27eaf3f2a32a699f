/*
 * Walks from an object up through its parents, so the innermost floating canvas wins.
 */
#include "platform/ui/WorldSpaceCanvas.h"

#include "platform/scene/Object.h"

WorldSpaceCanvas* WorldSpaceCanvas::Of(const Object& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<WorldSpaceCanvas>()) return c;
    return nullptr;
}
