#include "scenes/EnvironmentDesign.h"

#include <cmath>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/SpriteLibrary.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "presentation/LevelEnvironmentManager.h"
#include "presentation/LevelIndicator.h"
#include "scenes/BattlefieldGround.h"
#include "scenes/ChestLevelMarker.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/Models.h"
#include "scenes/Palette.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

constexpr float kRowY = -335.0f;
constexpr float kIndicatorPitch = 54.0f;
constexpr float kIndicatorSize = 46.0f;
constexpr float kKeySize = kIndicatorSize * 0.7f;
constexpr float kPictureX = 333.0f;
constexpr float kPictureSize = 84.0f;
constexpr int kPictureSide = 256;

const Color kLockedSlot{0.10f, 0.12f, 0.22f, 0.62f};
const Color kKey{1.0f, 0.88f, 0.38f, 1.0f};

// The ripples of the streams: pale streaks on white that tile both ways, so that the material's
// colour makes water, lava or light of them and the texture can slide without a seam.
Bitmap FlowRipples() {
    constexpr int kW = 128, kH = 64;
    Bitmap b(kW, kH, Color(0.86f, 0.86f, 0.86f, 1.0f));
    std::uint32_t seed = 977u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 26; ++i) {
        const float x = next() * kW, y = 4.0f + next() * (kH - 8.0f);
        const float len = 10.0f + next() * 26.0f, thick = 1.5f + next() * 2.5f;
        const Color c = i % 3 == 0 ? Color(0.66f, 0.66f, 0.70f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
        // Drawn again one width to each side, so that a streak crossing the edge comes back in.
        for (float shift : {-static_cast<float>(kW), 0.0f, static_cast<float>(kW)})
            b.Fill(Bitmap::Segment(Vector2(x + shift, y), Vector2(x + shift + len, y), thick), c);
    }
    return b;
}

void RegisterSprites() {
    static bool done = false;
    if (done) return;
    done = true;
    SpriteLibrary::Register(Models::kFlowTexture, Sprite::MakeBitmap(FlowRipples));
    for (int i = 0; i < Models::EnvironmentCount(); ++i)
        SpriteLibrary::Register(
            EnvironmentDesign::PictureName(i),
            Sprite::MakePortrait([i](Scene& s) { Models::BuildEnvironmentPicture(s, i); }, kPictureSide));
}

Image* Picture(Scene& scene, const std::string& name, Object* parent, float x) {
    Image* frame = UiFactory::Panel(scene, "", parent, P{{0.5f, 1.0f}, {x, kRowY}, Vector2(kPictureSize + 12.0f)},
                                    Palette::kPanelLight);
    frame->sprite = "Frame";
    Image* picture = UiFactory::Panel(scene, name, &frame->gameObject(),
                                      P{{0.5f, 0.5f}, {0.0f, 0.0f}, Vector2(kPictureSize)}, Color(1.0f));
    picture->sprite = EnvironmentDesign::PictureName(0);
    return picture;
}

Image* Disc(Scene& scene, const std::string& name, Object* parent, Vector2 offset, float size, Color color,
            const std::string& sprite = "Circle") {
    Image* img = UiFactory::Panel(scene, name, parent, P{{0.5f, 0.5f}, offset, Vector2(size)}, color);
    img->sprite = sprite;
    return img;
}

// One level of the row: a dark slot; over it the checked look of a won level, the bright look of
// the current one, the key still to earn and, on top of it, the Dragon marker.
LevelIndicator* Indicator(Scene& scene, Object* parent, int i) {
    const std::string name = "LevelIndicator" + std::to_string(i);
    const float x = (static_cast<float>(i) - (EnvironmentDesign::kIndicatorCount - 1) * 0.5f) * kIndicatorPitch;
    Image* slot =
        UiFactory::Panel(scene, name, parent, P{{0.5f, 1.0f}, {x, kRowY}, Vector2(kIndicatorSize)}, kLockedSlot);
    slot->sprite = "Circle";
    Object* root = &slot->gameObject();
    auto* indicator = root->AddComponent<LevelIndicator>();

    Image* completed =
        Disc(scene, name + ".CompletedLevelIndicatorObject", root, {0, 0}, kIndicatorSize, Palette::kButtonGreen);
    Disc(scene, "", &completed->gameObject(), {0, 0}, kIndicatorSize * 0.72f, Palette::kText, "IconCheck");
    indicator->completedLevelIndicatorObject = &completed->gameObject();

    Image* current = Disc(scene, name + ".CurrentLevelIndicatorObject", root, {0, 0}, kIndicatorSize + 22.0f,
                          Color(1.0f, 0.85f, 0.30f, 0.38f));
    Disc(scene, "", &current->gameObject(), {0, 0}, kIndicatorSize + 8.0f, Palette::kButton);
    indicator->currentLevelIndicatorObject = &current->gameObject();

    indicator->keyObject = &Disc(scene, name + ".KeyObject", root, {0, 0}, kKeySize, kKey, "IconKey")->gameObject();

    // The Dragon marker rides on top of its slot, over the middle: at a shoulder it lay across this
    // slot's key and reached towards the next one's, where the slots stand close together.
    const Vector2 crest(0.0f, kIndicatorSize * 0.5f + 12.0f);
    Image* previous =
        Disc(scene, name + ".PreviousDragonMarkerObject", root, crest, 30.0f, Color(0.45f, 0.45f, 0.50f, 1.0f));
    Disc(scene, "", &previous->gameObject(), {0, 0}, 24.0f, Color(0.85f, 0.85f, 0.88f, 1.0f), "IconDragon");
    indicator->previousDragonMarkerObject = &previous->gameObject();
    Image* next = Disc(scene, name + ".NextDragonMarkerObject", root, crest, 30.0f, Palette::kButtonRed);
    Disc(scene, "", &next->gameObject(), {0, 0}, 24.0f, Palette::kText, "IconDragon");
    indicator->nextDragonMarkerObject = &next->gameObject();

    // The chest hangs under its slot, a few pixels clear of the slot's key (and still on the
    // strip's backing), so that the key it will bring stays whole beside it. It sits three whole
    // pixels lower than it first did on a small phone, where its lid's thin line still shows.
    constexpr float kChestSize = 30.0f;
    Image* chest = Disc(scene, name + ".ChestMarkerObject", root, {0.0f, -(kKeySize + kChestSize) * 0.5f - 3.4f},
                        kChestSize, kKey, "IconChest");
    chest->gameObject().SetActive(false);

    indicator->SetStatue(i == 0 ? LevelIndicatorStatus::CurrentLevel : LevelIndicatorStatus::LockedLevel,
                         DragonMarkerStatus::None);
    return indicator;
}
}  // namespace

std::string EnvironmentDesign::PictureName(int environment) { return "Environment" + std::to_string(environment); }

void EnvironmentDesign::Build(Scene& scene, GameSceneRefs& refs) {
    RegisterSprites();
    auto* manager = scene.CreateObject("LevelEnvironmentManager")->AddComponent<LevelEnvironmentManager>();

    // Every battlefield stands ready; the level load shows the one of its group. The first field's
    // ground is built with the scene, so that it is drawn ahead behind the loading bar; another's
    // when its group is first reached.
    Object* environments = scene.CreateObject("Environments", refs.world);
    for (int i = 0; i < Models::EnvironmentCount(); ++i) {
        Object* environment = scene.CreateObject("EnvironmentObject" + std::to_string(i), environments);
        Models::BuildBattlefield(scene, environment, i, true);
        auto* ground = environment->AddComponent<BattlefieldGround>();
        ground->environment = i;
        if (i == 0) ground->Build();
        environment->SetActive(i == 0);
        manager->environmentObjects.push_back(environment);
        manager->environmentSprites.push_back(PictureName(i));
    }

    // The row at the top of the home screen: this group's picture, its ten levels, the next group's.
    Object* home = refs.homePanel ? refs.homePanel : refs.canvas;
    Object* row = UiFactory::Group(scene, "LevelIndicators", home);
    Image* backing = UiFactory::Panel(
        scene, "", row, P{{0.5f, 1.0f}, {0.0f, kRowY}, {kPictureX * 2.0f + kPictureSize + 28.0f, kPictureSize + 24.0f}},
        Palette::kPanel);
    backing->sprite = "Badge";
    Image* track = UiFactory::Panel(
        scene, "", row, P{{0.5f, 1.0f}, {0.0f, kRowY}, {kIndicatorPitch * kIndicatorCount + 8.0f, 26.0f}}, kLockedSlot);
    track->sprite = "Bar";
    manager->currentLevelEnvironmentImage = Picture(scene, "CurrentLevelEnvironmentImage", row, -kPictureX);
    manager->nextLevelEnvironmentImage = Picture(scene, "NextLevelEnvironmentImage", row, kPictureX);
    manager->nextLevelEnvironmentImage->sprite = PictureName(Models::EnvironmentCount() > 1 ? 1 : 0);
    auto* chests = row->AddComponent<ChestLevelMarker>();
    for (int i = 0; i < kIndicatorCount; ++i) {
        manager->levelIndicators.push_back(Indicator(scene, row, i));
        chests->levelIndicators.push_back(manager->levelIndicators.back());
        chests->chestMarkers.push_back(scene.FindObject("LevelIndicator" + std::to_string(i) + ".ChestMarkerObject"));
    }
}

void EnvironmentDesign::Dump(Scene& scene, nlohmann::ordered_json& state) {
    int active = -1;
    if (const auto* manager = scene.Find<LevelEnvironmentManager>())
        for (std::size_t i = 0; i < manager->environmentObjects.size(); ++i)
            if (manager->environmentObjects[i] && manager->environmentObjects[i]->activeSelf()) {
                active = static_cast<int>(i);
                break;
            }
    state["environment"] = active;
}
