/*
 * Chooses one notice each frame by priority: unsaved data first, then the recovery message until
 * its end time, otherwise none.
 */
#include "core/SaveGuard.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

void SaveGuard::Start() {
    if (PlayerPrefs::Recovered()) _recoveredNoticeEnd = scene().time() + kRecoveredNoticeSeconds;
    Update();
}

void SaveGuard::Update() {
    if (PlayerPrefs::Unsaved()) {
        Show(kCannotSave);
    } else if (scene().time() < _recoveredNoticeEnd) {
        Show(kRecovered);
    } else if (saveProblemNotice && saveProblemNotice->activeSelf()) {
        saveProblemNotice->SetActive(false);
    }
}

void SaveGuard::Show(const char* text) {
    // Update calls this every frame while a notice is due, so text and visibility are touched only
    // when they differ.
    if (saveProblemText && saveProblemText->text() != text) saveProblemText->SetText(text);
    if (saveProblemNotice && !saveProblemNotice->activeSelf()) saveProblemNotice->SetActive(true);
}
