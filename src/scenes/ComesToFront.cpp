/*
 * Reorders only on enabling, so a sibling enabled later can cover it.
 */
#include "scenes/ComesToFront.h"

#include "platform/scene/Transform.h"

void ComesToFront::OnEnable() { transform().SetAsLastSibling(); }
