#include "scenes/TutorialDesign.h"

#include <string>

#include "board/ManagerAddingSoldier.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/HandDragManager.h"
#include "presentation/TutorialManager.h"
#include "scenes/DraggingHandPicture.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/PointingHand.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

constexpr float kHandSize = 190.0f;
// Where the fingertip lies in the hand's picture, from its centre, for a picture of kHandSize.
const Vector2 kFingertip(-22.0f, 78.0f);
const Color kHandColor(1.0f, 0.93f, 0.84f, 1.0f);

// A frame that only places its children; it draws nothing and takes no presses.
UIElement* Frame(Scene& scene, const std::string& name, Object* parent, const UIElement& over) {
    auto* frame = scene.CreateObject(name, parent)->AddComponent<UIElement>();
    frame->anchor = over.anchor;
    frame->offset = over.offset;
    frame->size = over.size;
    frame->raycastTarget = false;
    return frame;
}

// A tapping hand over a button, its fingertip at `point` from the button's centre. It lies on the
// home screen after every control, so that it is drawn over them, and lets every press through.
Object* PointingHandOver(Scene& scene, const std::string& name, Object* home, Object* button, Vector2 point) {
    UIElement* frame = Frame(scene, name, home, *button->GetComponent<UIElement>());
    Object* o = &frame->gameObject();
    Image* ring =
        UiFactory::Panel(scene, "", o, P{{0.5f, 0.5f}, point, {120.0f, 120.0f}}, Color(1.0f, 1.0f, 1.0f, 0.0f));
    ring->sprite = "Circle";
    Image* hand =
        UiFactory::Panel(scene, "", o, P{{0.5f, 0.5f}, point - kFingertip, {kHandSize, kHandSize}}, kHandColor);
    hand->sprite = "IconHand";
    auto* tap = o->AddComponent<PointingHand>();
    tap->hand = hand;
    tap->ring = ring;
    o->SetActive(false);
    return o;
}
}  // namespace

void TutorialDesign::Build(Scene& scene, GameSceneRefs& refs) {
    Object* home = refs.homePanel ? refs.homePanel : refs.canvas;
    auto* tutorial = scene.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    refs.tutorialManager = tutorial;

    tutorial->AttackButtonObject = scene.FindObject("AttackButton");
    if (ManagerAddingSoldier* recruits = refs.managerAddingSoldier) {
        if (Button* b = recruits->archerSoldierButton.button) tutorial->ArcherButtonObject = &b->gameObject();
        if (Button* b = recruits->warriorSoldierButton.button) tutorial->warriorButtonObject = &b->gameObject();
    }
    // The fingertips rest on the lower right of each button's middle, leaving its label readable.
    if (Object* b = tutorial->AttackButtonObject)
        tutorial->AttackButtonHandObject = PointingHandOver(scene, "AttackButtonHandObject", home, b, {110.0f, -20.0f});
    if (Object* b = tutorial->ArcherButtonObject)
        tutorial->ArcherButtonHandObject = PointingHandOver(scene, "ArcherButtonHandObject", home, b, {40.0f, -10.0f});
    if (Object* b = tutorial->warriorButtonObject)
        tutorial->warriorButtonHandObject =
            PointingHandOver(scene, "WarriorButtonHandObject", home, b, {40.0f, -10.0f});

    // The dragging hand moves in the world, from tile to tile; it lives on the home screen so that
    // its picture is drawn with it, over the board and under every panel, banner and advert.
    Object* handObject = scene.CreateObject("HandTransform", home);
    auto* animator = handObject->AddComponent<Animator>();
    animator->controller.AddState("Hidden").AddState("Shown");
    animator->controller.AddAnyStateTransition("Show", "Shown").AddAnyStateTransition("Hide", "Hidden");
    animator->controller.defaultState = "Hidden";
    Image* picture =
        UiFactory::Panel(scene, "", handObject, P{{0.0f, 0.0f}, {0.0f, 0.0f}, {kHandSize, kHandSize}}, kHandColor);
    picture->sprite = "IconHand";
    auto* look = picture->gameObject().AddComponent<DraggingHandPicture>();
    look->hand = &handObject->transform();
    look->animator = animator;
    look->picture = picture;
    look->fingertip = kFingertip;
    look->size = Vector2(kHandSize);
    handObject->SetActive(false);

    auto* drag = scene.CreateObject("HandDragManager")->AddComponent<HandDragManager>();
    drag->handTransform = &handObject->transform();
    drag->handAnimator = animator;
}

void TutorialDesign::Dump(Scene& scene, nlohmann::ordered_json& state) {
    const TutorialManager* tutorial = scene.Find<TutorialManager>();
    if (!tutorial) return;
    nlohmann::ordered_json j;
    j["step"] = tutorial->tutorialNumber();
    j["isInTutorial"] = tutorial->isInTutorial();
    state["tutorial"] = j;
}
