#pragma once
#include "platform/scene/Component.h"

class Object;
class Text;

// Tells the player when progress is at risk: while some of what the game saved cannot reach the
// disk (a full disk, a save file another program holds), a small notice says so, and it hides again
// once the writes land. A save file found damaged at start is announced the same way for a moment.
class SaveGuard : public Component {
public:
    static constexpr const char* kCannotSave = "Progress cannot be saved right now";
    static constexpr const char* kRecovered = "The save was damaged: what could still be read was kept";
    static constexpr double kRecoveredNoticeSeconds = 6.0;

    void Start() override;
    void Update() override;

    // Scene design.
    Object* saveProblemNotice = nullptr;
    Text* saveProblemText = nullptr;

private:
    void Show(const char* text);

    double _recoveredNoticeEnd = 0.0;
};
