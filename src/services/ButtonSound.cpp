#include "services/ButtonSound.h"

#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "services/SoundsManager.h"

namespace {
// One callback serves every button that carries a ButtonSound.
const Action<>& ClickSound() {
    static const Action<> click([] {
        if (SoundsManager* s = SoundsManager::Instance()) s->PlaySound(s->buttonSound);
    });
    return click;
}
}  // namespace

void ButtonSound::Start() {
    if (Button* b = gameObject().GetComponent<Button>()) b->onClick.Subscribe(ClickSound());
}
