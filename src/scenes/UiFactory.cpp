/*
 * Builds canvas controls as scene objects under a given parent and hands back a pointer for the
 * caller to adjust further. Panel is the base: MakeButton and both layers of Overlay go through
 * it, while Label repeats its steps for text.
 */
#include "scenes/UiFactory.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/Palette.h"
#include "services/ButtonSound.h"

namespace {
// A template, so that one copy serves both Panel's Image and Label's Text.
template <typename T>
void Place(T* e, const UiFactory::Placement& at) {
    e->anchor = at.anchor;
    e->offset = at.offset;
    e->size = at.size;
}
}  // namespace

Object* UiFactory::Group(Scene& scene, const std::string& name, Object* parent) {
    return scene.CreateObject(name, parent);
}

Image* UiFactory::Panel(Scene& scene, const std::string& name, Object* parent, const Placement& at, Color color,
                        bool raycastTarget) {
    Object* o = scene.CreateObject(name, parent);
    auto* img = o->AddComponent<Image>();
    Place(img, at);
    img->color = color;
    img->raycastTarget = raycastTarget;
    return img;
}

Text* UiFactory::Label(Scene& scene, const std::string& name, Object* parent, const Placement& at,
                       const std::string& text, float fontSize, Color color) {
    Object* o = scene.CreateObject(name, parent);
    auto* t = o->AddComponent<Text>();
    Place(t, at);
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

// The card pointer is written without a check, so it must not be null.
Object* UiFactory::Overlay(Scene& scene, const std::string& name, const std::string& cardName, Vector2 cardSize,
                           Object* canvas, Image** card) {
    // Centred on the canvas, the 8000 side reaches 4000 pixels each way.
    Image* shade =
        Panel(scene, name, canvas, Placement{{0.5f, 0.5f}, {0.0f, 0.0f}, {kWholeScreen, kWholeScreen}}, Palette::kShadow, true);
    *card = Panel(scene, cardName, &shade->gameObject(), Placement{{0.5f, 0.5f}, {0.0f, 80.0f}, cardSize},
                  Palette::kPanelLight, true);
    // The card is the shade's child, so activating the returned shade brings up both.
    shade->gameObject().SetActive(false);
    return &shade->gameObject();
}

Button* UiFactory::MakeButton(Scene& scene, const std::string& name, Object* parent, const Placement& at, Color color,
                              const std::string& sprite, bool clickSound) {
    // Panels let presses through by default; the button's image has to take them, hence the true.
    Image* img = Panel(scene, name, parent, at, color, true);
    img->sprite = sprite;
    auto* b = img->gameObject().AddComponent<Button>();
    if (clickSound) img->gameObject().AddComponent<ButtonSound>();
    return b;
}
