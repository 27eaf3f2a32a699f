#include "scenes/DragHints.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/HealthBar.h"
#include "board/Soldier.h"
#include "board/SoldierDrag.h"
#include "board/SoldierObject.h"
#include "board/Tile.h"
#include "board/TileManager.h"
#include "platform/graphics/DrawnOnTop.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldSpaceCanvas.h"
#include "scenes/LevelChip.h"
#include "scenes/ModelOverlay.h"
#include "scenes/Palette.h"

namespace {

// The one colour of a soldier that could merge: a pale light that breathes, rimmed in it.
const Color kGlow{1.0f, 1.0f, 0.80f, 1.0f};
constexpr float kGlowLow = 0.12f, kGlowHigh = 0.38f, kGlowPerSecond = 1.6f;

// The drop target's frame and floor, by what the drop does.
const Color kMergeLook = Palette::kGold;
const Color kSwapLook{0.30f, 0.66f, 1.00f, 1.0f};
const Color kMoveLook{0.95f, 0.97f, 1.00f, 1.0f};
const Color kRefusedLook{0.92f, 0.25f, 0.22f, 1.0f};
constexpr float kFloorAlpha = 0.35f;

// The badge floats over the target tile above the heads and their level chips, facing the camera
// like the chips.
const Vector3 kBadgeOffset{0.0f, 3.25f, 0.0f};
const Vector2 kBadgeSize{150.0f, 78.0f};
constexpr float kBadgeUnitsPerPixel = 0.011f;

Soldier* SoldierOn(const Tile& tile) {
    Transform* t = tile.currentSoldierTransform();
    return t ? t->gameObject().GetComponent<Soldier>() : nullptr;
}

// The model the tile shows now.
Object* ModelOn(const Tile& tile) {
    Soldier* soldier = SoldierOn(tile);
    const std::int32_t level = tile.currentSoldierValue().soldierLevel;
    if (!soldier || level < 1 || static_cast<std::size_t>(level) > soldier->soldierObjects.size()) return nullptr;
    SoldierObject* model = soldier->soldierObjects[static_cast<std::size_t>(level - 1)];
    return model ? &model->gameObject() : nullptr;
}

ModelOverlay* OverlayOn(const Tile& tile) {
    Object* model = ModelOn(tile);
    return model ? model->GetComponent<ModelOverlay>() : nullptr;
}

// The level chip beside a model (not the merge burst, which keeps its place the same way).
LevelChip* ChipOf(Object* model) {
    if (!model) return nullptr;
    for (Transform* child : model->transform().children())
        if (auto* chip = child->gameObject().GetComponent<LevelChip>(); chip && chip->onlyBetweenFights) return chip;
    return nullptr;
}

// A merge raises the soldier a level unless it has no model above its own.
bool HasLevelAbove(const Tile& tile) {
    const Soldier* soldier = SoldierOn(tile);
    return soldier &&
           tile.currentSoldierValue().soldierLevel < static_cast<std::int32_t>(soldier->soldierObjects.size());
}

void Tint(Object* highlight, Color look) {
    if (!highlight) return;
    // The highlight is a frame and a floor under it, built white so that a colour of its own shows.
    bool frame = true;
    for (Transform* child : highlight->transform().children()) {
        auto* mr = child->gameObject().GetComponent<MeshRenderer>();
        if (!mr) continue;
        mr->material().color = frame ? look : Color(Vector3(look), kFloorAlpha);
        frame = false;
    }
}
}  // namespace

DragHints::Drop DragHints::DropOf(const SoldierValue& held, const Tile& start, const Tile& target) {
    // The start tile is emptied first, so a drop back on it is a move home.
    if (&target == &start || target.currentSoldierValue().soldierType == SoldierType::Null) return Drop::Move;
    if (!target.currentSoldierValue().CheckIsMatch(held)) return Drop::Swap;
    return HasLevelAbove(target) ? Drop::Merge : Drop::Refused;
}

bool DragHints::CanMerge(const SoldierValue& held, const Tile& tile) {
    return held.soldierType != SoldierType::Null && tile.currentSoldierValue().CheckIsMatch(held) &&
           HasLevelAbove(tile);
}

DragHints* DragHints::Build(Scene& scene, Object* parent, SoldierDrag* drag, TileManager* board) {
    if (!scene.drawn()) return nullptr;
    Object* root = scene.CreateObject("", parent);
    auto* hints = root->AddComponent<DragHints>();
    hints->drag = drag;
    hints->board = board;
    hints->badge = scene.CreateObject("", root);
    auto* canvas = hints->badge->AddComponent<WorldSpaceCanvas>();
    canvas->size = kBadgeSize;
    canvas->unitsPerPixel = kBadgeUnitsPerPixel;
    canvas->overWorld = true;
    hints->badge->transform().SetRotation(Math::Euler(Vector3(HealthBar::kTiltDegrees, 0.0f, 0.0f)));
    hints->badgeBack = scene.CreateObject("", hints->badge)->AddComponent<Image>();
    hints->badgeBack->sprite = "Badge";
    hints->badgeBack->size = kBadgeSize;
    hints->badgeBack->raycastTarget = false;
    hints->badgeText = scene.CreateObject("", hints->badge)->AddComponent<Text>();
    hints->badgeText->size = kBadgeSize;
    hints->badgeText->fontSize = 44.0f;
    hints->badge->SetActive(false);
    return hints;
}

void DragHints::Update() {
    Tile* start = board ? board->dragStartTile() : nullptr;
    if (!drag || !drag->heldSoldierValue() || !start) {
        if (_showing) Clear();
        return;
    }
    Tile* target = board->dropTarget();
    Show(*drag->heldSoldierValue(), *start, target ? *target : *start);
}

void DragHints::Show(const SoldierValue& held, Tile& start, Tile& target) {
    _showing = true;
    // Every soldier that could take the held one glows, breathing together.
    const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(scene().time()) * Math::kTwoPi * kGlowPerSecond);
    const Color glow(Vector3(kGlow), kGlowLow + (kGlowHigh - kGlowLow) * wave);
    std::vector<ModelOverlay*> glowing;
    for (Tile* tile : board->tiles())
        if (tile != &start && CanMerge(held, *tile))
            if (ModelOverlay* overlay = OverlayOn(*tile)) {
                overlay->SetGlow(glow);
                glowing.push_back(overlay);
            }
    for (ModelOverlay* was : _glowing)
        if (std::find(glowing.begin(), glowing.end(), was) == glowing.end()) was->SetGlow(Color(0.0f));
    _glowing = std::move(glowing);

    // The target's frame and badge say what letting go does.
    const Drop drop = DropOf(held, start, target);
    const Color look = drop == Drop::Merge     ? kMergeLook
                       : drop == Drop::Swap    ? kSwapLook
                       : drop == Drop::Refused ? kRefusedLook
                                               : kMoveLook;
    Tint(target.selectedTileObject, look);
    if (badge) {
        badge->SetActive(drop != Drop::Move);
        badge->transform().SetPosition(target.transform().position() + kBadgeOffset);
        if (badgeBack) badgeBack->color = look;
        if (badgeText) {
            badgeText->SetText(drop == Drop::Merge  ? "LV " + std::to_string(held.soldierLevel + 1)
                               : drop == Drop::Swap ? std::string("\u21c4")
                                                    : std::string("MAX"));
            badgeText->color = drop == Drop::Merge ? Palette::kTextDark : Palette::kText;
            badgeText->outline = drop != Drop::Merge;
        }
    }
    Transform* held3d = start.currentSoldierTransform();
    SetOnTop(held3d ? &held3d->gameObject() : nullptr);
    SetHeldChip(ChipOf(ModelOn(start)));
}

void DragHints::Clear() {
    _showing = false;
    for (ModelOverlay* was : _glowing) was->SetGlow(Color(0.0f));
    _glowing.clear();
    if (badge) badge->SetActive(false);
    SetOnTop(nullptr);
    SetHeldChip(nullptr);
}

void DragHints::SetHeldChip(LevelChip* chip) {
    if (chip == _heldChip) return;
    if (_heldChip) _heldChip->stepAside = false;
    _heldChip = chip;
    if (_heldChip) _heldChip->stepAside = true;
}

void DragHints::SetOnTop(Object* soldier) {
    DrawnOnTop* wanted = nullptr;
    if (soldier) {
        wanted = soldier->GetComponent<DrawnOnTop>();
        if (!wanted) wanted = soldier->AddComponent<DrawnOnTop>();
    }
    if (wanted == _onTop) return;
    if (_onTop) _onTop->enabled = false;
    _onTop = wanted;
    if (_onTop) _onTop->enabled = true;
}
