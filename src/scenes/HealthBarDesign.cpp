#include "scenes/HealthBarDesign.h"

#include "battle/HealthBar.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldSpaceCanvas.h"
#include "scenes/HitFeedback.h"

namespace {
const Vector2 kBarSize{1.2f, 0.16f};
const Color kStrip{0.08f, 0.08f, 0.10f, 0.85f};
const Color kLaggingFill{1.0f, 0.95f, 0.85f, 1.0f};

Image* Fill(Scene& scene, Object* parent, Color color) {
    auto* fill = scene.CreateObject("", parent)->AddComponent<Image>();
    fill->size = kBarSize;
    fill->color = color;
    fill->type = Image::ImageType::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    return fill;
}

// The blows' marks: on a canvas of their own in canvas pixels (labels need them), tilted with
// the bar; the spark lies on the soldier's chest, below the bar.
constexpr float kMarkUnitsPerPixel = 0.011f;
constexpr int kNumbers = 3;
const Vector2 kSparkOffset{0.0f, -95.0f};

void AddHitFeedback(Scene& scene, Object* root, HealthBar* bar) {
    Object* marks = scene.CreateObject("", root);
    auto* canvas = marks->AddComponent<WorldSpaceCanvas>();
    canvas->size = Vector2(200.0f);
    canvas->unitsPerPixel = kMarkUnitsPerPixel;
    canvas->overWorld = true;
    auto* feedback = root->AddComponent<HitFeedback>();
    feedback->bar = bar;
    feedback->spark = scene.CreateObject("", marks)->AddComponent<Image>();
    feedback->spark->sprite = "Circle";
    feedback->spark->color = Color(1.0f, 1.0f, 0.95f, 0.95f);
    feedback->spark->offset = kSparkOffset;
    feedback->spark->raycastTarget = false;
    feedback->spark->gameObject().SetActive(false);
    for (int i = 0; i < kNumbers; ++i) {
        auto* number = scene.CreateObject("", marks)->AddComponent<Text>();
        number->size = Vector2(200.0f, 60.0f);
        number->fontSize = 40.0f;
        number->color = Color(1.0f, 0.95f, 0.55f, 1.0f);
        number->outline = true;
        number->gameObject().SetActive(false);
        feedback->numbers.push_back(number);
    }
}
}  // namespace

HealthBar* HealthBarDesign::Build(Scene& scene, Object* parent, Color fillColor) {
    Object* root = scene.CreateObject("", parent);
    auto* bar = root->AddComponent<HealthBar>();
    // The bar floats in the world over its soldier; its pictures' sizes are world units.
    auto* canvas = root->AddComponent<WorldSpaceCanvas>();
    canvas->size = kBarSize;
    canvas->unitsPerPixel = 1.0f;
    // In a crowded melee the bars stay above the soldiers in front of them.
    canvas->overWorld = true;
    auto* strip = scene.CreateObject("", root)->AddComponent<Image>();
    strip->size = kBarSize;
    strip->color = kStrip;
    strip->raycastTarget = false;
    bar->healthBarObject = &strip->gameObject();
    bar->healthBarValueDelayMode = Fill(scene, bar->healthBarObject, kLaggingFill);
    bar->healthBarValue = Fill(scene, bar->healthBarObject, fillColor);
    bar->healthBarObject->SetActive(false);
    // The marks only show: a scene that no window draws goes without them.
    if (scene.drawn()) AddHitFeedback(scene, root, bar);
    return bar;
}
