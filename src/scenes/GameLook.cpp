#include "scenes/GameLook.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "platform/graphics/SpriteLibrary.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldSpaceCanvas.h"
#include "scenes/ButtonFeel.h"
#include "scenes/GameSprites.h"

namespace {
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsDark(const Color& c) { return 0.30f * c.r + 0.59f * c.g + 0.11f * c.b < 0.45f; }

bool IsIcon(const std::string& sprite) {
    const Sprite* s = sprite.empty() ? nullptr : SpriteLibrary::Find(sprite);
    return s && s->kind != Sprite::Kind::Box;
}

bool HasFilledChild(Object& o) {
    for (Transform* child : o.transform().children())
        if (auto* img = child->gameObject().GetComponent<Image>(); img && img->type == Image::ImageType::Filled)
            return true;
    return false;
}

// An icon button: the icon moves onto a white picture in the middle, the button itself becomes a
// round or rounded raised button of its colour, and the plain marker of a setting that is on
// ("SoundOn") becomes a check in its corner.
void StyleIconButton(Scene& scene, Image& button) {
    const std::string icon = button.sprite;
    const Vector2 size = button.size;
    Object* switchMarker = nullptr;
    for (Transform* child : button.transform().children()) {
        auto* marker = child->gameObject().GetComponent<Image>();
        if (!marker || !marker->sprite.empty() || !EndsWith(child->gameObject().name(), "On")) continue;
        switchMarker = &child->gameObject();
        marker->sprite = "IconCheck";
        marker->color = Color(0.30f, 0.85f, 0.35f, 1.0f);
        marker->anchor = Vector2(1.0f, 0.0f);
        marker->size = Vector2(std::min(size.x, size.y) * 0.5f);
        marker->offset = Vector2(-marker->size.x * 0.25f, marker->size.y * 0.25f);
    }
    Object* picture = scene.CreateObject("", &button.gameObject());
    auto* glyph = picture->AddComponent<Image>();
    glyph->sprite = icon;
    glyph->color = Color(1.0f);
    glyph->raycastTarget = false;
    glyph->size = Vector2(std::min(size.x, size.y) * 0.7f);
    glyph->offset = Vector2(0.0f, std::min(size.x, size.y) * 0.04f);
    // A switch: off, it greys and its icon is struck through.
    if (auto* feel = button.gameObject().GetComponent<ButtonFeel>(); feel && switchMarker) {
        feel->onMarker = switchMarker;
        feel->glyph = glyph;
        feel->onSprite = icon;
        if (SpriteLibrary::Find(icon + "Off")) feel->offSprite = icon + "Off";
    }
    const bool square = std::abs(size.x - size.y) < 0.2f * std::max(size.x, size.y);
    button.sprite = square ? "ButtonRound" : "Button";
}
}  // namespace

void GameLook::Apply(Scene& scene) {
    GameSprites::RegisterAll();
    // Gathered first: styling adds pictures to the scene.
    const std::vector<Image*> images = scene.FindAll<Image>();
    // The objects that are controls: every picture and label below asks whether it is one or
    // sits on one, and the scene holds hundreds of them.
    std::unordered_set<const Object*> controls;
    // Every control answers the finger; the attack button breathes while it waits.
    for (Button* b : scene.FindAll<Button>()) {
        controls.insert(&b->gameObject());
        if (!b->gameObject().GetComponent<ButtonFeel>())
            b->gameObject().AddComponent<ButtonFeel>()->breathes = b->gameObject().name() == "AttackButton";
    }
    const auto onControl = [&controls](const Object& o) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (controls.count(&t->gameObject())) return true;
        return false;
    };
    for (Image* img : images) {
        Object& o = img->gameObject();
        const bool button = controls.count(&o) > 0;
        if (button && IsIcon(img->sprite)) {
            StyleIconButton(scene, *img);
            continue;
        }
        if (!img->sprite.empty()) continue;
        const Vector2 size = img->size;
        if (button) {
            img->sprite = std::min(size.x, size.y) >= 0.8f * std::max(size.x, size.y) ? "ButtonRound" : "Button";
        } else if (img->type == Image::ImageType::Filled || HasFilledChild(o)) {
            img->sprite = "Bar";
        } else if (size.x >= 1000.0f && size.y >= 1800.0f) {
            // Whole-screen shades and backgrounds stay plain.
        } else if (o.name() == "CoinPanel") {
            img->sprite = "Badge";
        } else if (EndsWith(o.name(), "Panel") || EndsWith(o.name(), "Card") || EndsWith(o.name(), "Object") ||
                   (size.x >= 300.0f && size.y >= 150.0f)) {
            img->sprite = "Panel";
        } else if (size.x >= 120.0f && size.y >= 120.0f) {
            img->sprite = "PanelLight";
        }
    }
    // Labels on buttons, and the large ones over the battlefield, stand out with a dark rim; dark
    // letters never get one (a dark rim round dark letters on a light card blurs them into a smudge).
    for (Text* t : scene.FindAll<Text>())
        if ((t->fontSize >= 40.0f && onControl(t->gameObject())) || t->fontSize >= 60.0f)
            t->outline = !IsDark(t->color);
}
