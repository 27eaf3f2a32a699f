#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInputSystem.h"

namespace {
struct UiScene {
    Scene scene;
    int under = 0, over = 0;
    Button* lower = nullptr;
    Image* cover = nullptr;

    UiScene() {
        scene.AddSystem<UiInputSystem>();
        Object* canvas = scene.CreateObject("Canvas");
        lower = MakeButton(canvas, "Lower", {540, 960}, {400, 200});
        lower->onClick.Subscribe(Action<>([this] { ++under; }));
        // A label on the button does not take the press from it.
        Object* label = scene.CreateObject("Label", &lower->gameObject());
        label->AddComponent<Text>()->size = {400, 200};
        Button* upper = MakeButton(canvas, "Upper", {540, 1060}, {400, 200});
        upper->onClick.Subscribe(Action<>([this] { ++over; }));
        cover = upper->gameObject().GetComponent<Image>();
        scene.Begin();
    }
    Button* MakeButton(Object* parent, const char* name, Vector2 at, Vector2 size) {
        Object* o = scene.CreateObject(name, parent);
        auto* img = o->AddComponent<Image>();
        img->anchor = {0, 0};
        img->offset = at;
        img->size = size;
        return o->AddComponent<Button>();
    }
    void Tap(Vector2 p, Vector2 releaseAt) {
        scene.input().PushPress(p);
        scene.Step(1.0 / 60);
        scene.input().PushRelease(releaseAt);
        scene.Step(1.0 / 60);
    }
};
}  // namespace

TEST(UiInput, TheTopmostTargetUnderTheFingerGetsTheClick) {
    UiScene ui;
    ui.Tap({540, 900}, {540, 900});  // only the lower button lies here
    EXPECT_EQ(ui.under, 1);
    ui.Tap({540, 1000}, {540, 1000});  // both overlap here; the later sibling is on top
    EXPECT_EQ(ui.under, 1);
    EXPECT_EQ(ui.over, 1);
    ui.cover->gameObject().SetActive(false);
    ui.Tap({540, 1000}, {540, 1000});
    EXPECT_EQ(ui.under, 2) << "an inactive cover takes nothing";
}

TEST(UiInput, AReleaseAwayFromThePressedButtonIsNoClickAndScreensScaleWithWidth) {
    UiScene ui;
    ui.Tap({540, 900}, {100, 100});
    EXPECT_EQ(ui.under, 0);
    ui.scene.SetScreenSize({540, 960});  // half the reference width: the canvas scales by 0.5
    ui.Tap({270, 450}, {270, 450});
    EXPECT_EQ(ui.under, 1);
    // A press and release in one frame (a quick tap) still clicks.
    ui.scene.input().PushPress({270, 450});
    ui.scene.input().PushRelease({270, 450});
    ui.scene.Step(1.0 / 60);
    EXPECT_EQ(ui.under, 2);
}
