#include "scenes/HealthBarDesign.h"

#include "battle/HealthBar.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/WorldSpaceCanvas.h"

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
}  // namespace

HealthBar* HealthBarDesign::Build(Scene& scene, Object* parent, Color fillColor) {
    Object* root = scene.CreateObject("", parent);
    auto* bar = root->AddComponent<HealthBar>();
    // The bar floats in the world over its soldier; its pictures' sizes are world units.
    auto* canvas = root->AddComponent<WorldSpaceCanvas>();
    canvas->size = kBarSize;
    canvas->unitsPerPixel = 1.0f;
    auto* strip = scene.CreateObject("", root)->AddComponent<Image>();
    strip->size = kBarSize;
    strip->color = kStrip;
    strip->raycastTarget = false;
    bar->healthBarObject = &strip->gameObject();
    bar->healthBarValueDelayMode = Fill(scene, bar->healthBarObject, kLaggingFill);
    bar->healthBarValue = Fill(scene, bar->healthBarObject, fillColor);
    bar->healthBarObject->SetActive(false);
    return bar;
}
