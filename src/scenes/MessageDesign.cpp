/*
 * Builds the game's pop-up messages and the no-internet notice, and hands their objects to the
 * MessageManager, which works them from then on. Each pop-up is a full-screen shade with its panel
 * as a child, so switching the shade switches the whole message; all are built hidden.
 * BuildMessages must run before BuildNoInternetNotice, because the notice looks up the manager
 * that the first creates. The scripted "network" command changes what a recording network service
 * reports and touches no message itself.
 */
#include "scenes/MessageDesign.h"

#include <string>

#include "board/Card.h"
#include "platform/animation/Animator.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/device/RecordingNetworkReachability.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/SpriteLibrary.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/MessageManager.h"
#include "scenes/BoardDesign.h"
#include "scenes/ComesToFront.h"
#include "scenes/EnvironmentDesign.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/IconShake.h"
#include "scenes/Palette.h"
#include "scenes/UiFactory.h"

namespace {
using P = UiFactory::Placement;

// Past every edge of any window, wide or tall, so that a shade covers the whole screen: the
// settings and the shop that stand beside the canvas on a desktop are held too.
const Vector2 kWholeScreen{UiFactory::kWholeScreen, UiFactory::kWholeScreen};
const Color kShade{0.02f, 0.03f, 0.08f, 0.6f};
const Vector2 kPanelSize{800.0f, 900.0f};
// Messages stand out from the screens they open over: nothing shows through them.
const Color kOpaquePanel{Palette::kPanel.r, Palette::kPanel.g, Palette::kPanel.b, 1.0f};
// How far apart open messages stand, so that the title of one under the latest still shows.
constexpr float kStackStep = 80.0f;

// The sign of a lost connection: the three arcs of a wireless signal, crossed out.
Bitmap NoInternetIcon() {
    constexpr int kSize = 128;
    // The common centre of the dot and the three rings; y grows upwards here, as the wedge below
    // opens towards larger y.
    const Vector2 base(64.0f, 30.0f);
    auto arcs = Bitmap::Circle(base, 11.0f);
    for (float r : {34.0f, 58.0f, 82.0f}) {
        const auto ring = Bitmap::Outline(Bitmap::Circle(base, r), 13.0f);
        // Only the part of each ring that opens upwards, a quarter turn wide.
        const auto wedge = Bitmap::Polygon({base, base + Vector2(-140.0f, 140.0f), base + Vector2(140.0f, 140.0f)});
        // Each ring is trimmed before it joins the sign, so the dot, added first, stays a full
        // circle.
        arcs = Bitmap::Union(arcs, Bitmap::Intersect(ring, wedge));
    }
    const auto slash = Bitmap::Segment(Vector2(22.0f, 112.0f), Vector2(106.0f, 14.0f), 12.0f);
    // The same line as the slash but more than twice as wide: taken out of the arcs, it leaves a
    // gap on both sides of the slash.
    const auto cut = Bitmap::Segment(Vector2(22.0f, 112.0f), Vector2(106.0f, 14.0f), 26.0f);
    Bitmap b(kSize, kSize);
    // Lowering a shape's value by 5 grows it by that much all round. The shape is captured by
    // copy, since the parameter is gone by the time the returned function is called.
    const auto rimmed = [](Bitmap::Shape s) { return [s](Vector2 p) { return s(p) - 5.0f; }; };
    // Order matters, as each fill covers those before it: a dark rim goes down before its own
    // light shape, and the slash comes after the arcs so that it crosses over them.
    b.Fill(rimmed(Bitmap::Subtract(arcs, cut)), Color(0.10f, 0.09f, 0.14f, 0.9f));
    b.Fill(Bitmap::Subtract(arcs, cut), Color(1.0f));
    b.Fill(rimmed(slash), Color(0.10f, 0.09f, 0.14f, 0.9f));
    b.Fill(slash, Color(1.0f, 0.88f, 0.36f, 1.0f));
    return b;
}

// A message: the shade that holds the screen while it is open, its panel, and its title.
Object* MessagePanel(Scene& scene, const std::string& name, Object* parent, float stack, const std::string& title,
                     Object*& panelOut) {
    Image* shade = UiFactory::Panel(scene, name, parent, P{{0.5f, 0.5f}, {0.0f, 0.0f}, kWholeScreen}, kShade, true);
    // The stack offset moves only the panel, never the shade, which must stay centred to cover the
    // screen. The three pop-ups use 80, 0 and -80, so their panels, all 900 high, overlap except
    // for strips of 80.
    Image* panel = UiFactory::Panel(scene, "", &shade->gameObject(), P{{0.5f, 0.5f}, {0.0f, stack}, kPanelSize},
                                    kOpaquePanel, true);
    panel->sprite = "Panel";
    Image* ribbon = UiFactory::Panel(scene, "", &panel->gameObject(), P{{0.5f, 1.0f}, {0.0f, -8.0f}, {620.0f, 120.0f}},
                                     Palette::kButton);
    ribbon->sprite = "Badge";
    Text* heading = UiFactory::Label(scene, "", &ribbon->gameObject(), P{{0.5f, 0.5f}, {0.0f, 4.0f}, {600.0f, 100.0f}},
                                     title, 66.0f, Palette::kText);
    heading->outline = true;
    // Sits on the shade rather than the panel, because the shade is the object that gets switched
    // on when a message opens.
    shade->gameObject().AddComponent<ComesToFront>();
    shade->gameObject().SetActive(false);
    // Two objects go back to the caller: the panel, to put content on, and the shade, to show and
    // hide the message.
    panelOut = &panel->gameObject();
    return &shade->gameObject();
}

Text* Caption(Scene& scene, Object* panel, float y, const std::string& text, float size, Color color,
              const std::string& name = "") {
    // The height y is measured from the panel's bottom edge to suit the anchor, and the box is 1.3
    // times the font size: 44 gives 57.2.
    return UiFactory::Label(scene, name, panel, P{{0.5f, 0.0f}, {0.0f, y}, {740.0f, size * 1.3f}}, text, size, color);
}

// The big control at the foot of a message that closes it.
Button* CloseControl(Scene& scene, const std::string& name, Object* panel, Object* message, const std::string& label) {
    Button* close = UiFactory::MakeButton(scene, name, panel, P{{0.5f, 0.0f}, {0.0f, 95.0f}, {420.0f, 130.0f}},
                                          Palette::kButtonGreen);
    UiFactory::Label(scene, "", &close->gameObject(), P{{0.5f, 0.5f}, {0.0f, 4.0f}, {400.0f, 110.0f}}, label, 60.0f,
                     Palette::kText)
        ->outline = true;
    // Holds a plain pointer to the message. The button is built inside that message, so the two
    // belong to the same tree.
    close->onClick.Subscribe(Action<>([message] { message->SetActive(false); }));
    return close;
}

const AnimatorController& NoInternetIconController() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const AnimatorController controller = [] {
        AnimatorController c;
        // The shake lasts 0.6 and names "Idle" as the state after it, so the icon comes to rest
        // without another call.
        c.AddState("Idle").AddState("No Internet", 0.6f, "Idle");
        c.defaultState = "Idle";
        return c;
    }();
    return controller;
}
}  // namespace

void MessageDesign::BuildMessages(Scene& scene, GameSceneRefs& refs) {
    // The library outlives a single build of the scene, so the icon is registered only if its name
    // is not there yet.
    if (!SpriteLibrary::Has("IconNoInternet"))
        SpriteLibrary::Register("IconNoInternet", Sprite::MakeBitmap(NoInternetIcon));
    auto* messages = scene.CreateObject("MessageManager")->AddComponent<MessageManager>();
    Object* root = UiFactory::Group(scene, "Messages", refs.canvas);
    // Reused for all three messages: each MessagePanel call overwrites it, so a message's content
    // must be added before the next message is begun.
    Object* panel = nullptr;

    // A new battlefield: its picture, large.
    messages->newEnvironmentMessage =
        MessagePanel(scene, "NewEnvironmentMessage", root, kStackStep, "NEW LAND!", panel);
    // The frame is 540 across and the picture inside it 512, which leaves a border of 14 on each
    // side.
    Image* frame =
        UiFactory::Panel(scene, "", panel, P{{0.5f, 0.5f}, {0.0f, 60.0f}, {540.0f, 540.0f}}, Palette::kPanelLight);
    frame->sprite = "Frame";
    messages->newEnvironmentMessageImage =
        UiFactory::Panel(scene, "NewEnvironmentMessageImage", &frame->gameObject(),
                         P{{0.5f, 0.5f}, {0.0f, 0.0f}, {512.0f, 512.0f}}, Color(1.0f));
    messages->newEnvironmentMessageImage->sprite = EnvironmentDesign::PictureName(0);
    Caption(scene, panel, 205.0f, "A new battlefield awaits!", 44.0f, Palette::kText);
    CloseControl(scene, "NewEnvironmentCloseButton", panel, messages->newEnvironmentMessage, "FIGHT!");

    // A newly unlocked booster: its picture and its name.
    messages->newBoosterMessage = MessagePanel(scene, "NewBoosterMessage", root, 0.0f, "NEW BOOSTER!", panel);
    // Made before the picture at the same centre, so that it lies behind. At 380 against 300 it
    // reaches 40 past the picture on each side.
    Image* glow = UiFactory::Panel(scene, "", panel, P{{0.5f, 0.5f}, {0.0f, 110.0f}, {380.0f, 380.0f}},
                                   Color(1.0f, 0.85f, 0.30f, 0.30f));
    glow->sprite = "Circle";
    messages->newBoosterMessageImage = UiFactory::Panel(scene, "NewBoosterMessageImage", panel,
                                                        P{{0.5f, 0.5f}, {0.0f, 110.0f}, {300.0f, 300.0f}}, Color(1.0f));
    messages->newBoosterMessageImage->sprite = "IconBolt";
    // Left empty and handed to the manager, since the name depends on the booster; the line under
    // it is fixed text.
    messages->newBoosterNameText = Caption(scene, panel, 300.0f, "", 70.0f, Palette::kGold, "NewBoosterNameText");
    messages->newBoosterNameText->outline = true;
    Caption(scene, panel, 220.0f, "Strikes every enemy at once", 40.0f, Palette::kText);
    CloseControl(scene, "NewBoosterCloseButton", panel, messages->newBoosterMessage, "GREAT!");

    // A stronger soldier than the board ever held: its card, twice as large as in the collection.
    messages->newCardMessageObject =
        MessagePanel(scene, "NewCardMessageObject", root, -kStackStep, "NEW SOLDIER!", panel);
    // The last argument is the scale of the card's parts, and the placement gives the room they
    // fill.
    messages->newCard =
        BoardDesign::BuildCard(scene, panel, "NewCard", P{{0.5f, 0.5f}, {0.0f, 70.0f}, {360.0f, 500.0f}}, 2.0f);
    messages->newCard->SetLock(false);
    // Large enough to read at a glance, without the rim of the labels over the battlefield.
    messages->newCard->levelNumberText->fontSize = 56.0f;
    Caption(scene, panel, 210.0f, "Unlocked in your collection", 40.0f, Palette::kText);
    CloseControl(scene, "NewCardCloseButton", panel, messages->newCardMessageObject, "GREAT!");
}

void MessageDesign::BuildNoInternetNotice(Scene& scene, GameSceneRefs& refs) {
    // Without the manager there is nothing to show the notice or answer its button, so none is
    // built.
    MessageManager* messages = scene.Find<MessageManager>();
    if (!messages) return;
    Image* cover =
        UiFactory::Panel(scene, "NoInternetMessageObject", refs.canvas, P{{0.5f, 0.5f}, {0.0f, 0.0f}, kWholeScreen},
                         Color(0.04f, 0.05f, 0.12f, 0.88f), true);
    Object* root = &cover->gameObject();
    Image* panel =
        UiFactory::Panel(scene, "", root, P{{0.5f, 0.5f}, {0.0f, 40.0f}, {820.0f, 820.0f}}, kOpaquePanel, true);
    panel->sprite = "Panel";
    // Hung from the panel's top edge: centred 190 below it and 250 high, it spans 65 to 315, clear
    // of the heading that starts at 335.
    Image* badge = UiFactory::Panel(scene, "", &panel->gameObject(), P{{0.5f, 1.0f}, {0.0f, -190.0f}, {250.0f, 250.0f}},
                                    Palette::kButtonRed);
    badge->sprite = "Circle";
    Image* icon = UiFactory::Panel(scene, "NoInternetIcon", &badge->gameObject(),
                                   P{{0.5f, 0.5f}, {0.0f, 6.0f}, {180.0f, 180.0f}}, Color(1.0f));
    icon->sprite = "IconNoInternet";
    auto* animator = icon->gameObject().AddComponent<Animator>();
    animator->controller = NoInternetIconController();
    auto* shake = icon->gameObject().AddComponent<IconShake>();
    shake->animator = animator;
    shake->icon = icon;
    // Must match the state's name in NoInternetIconController letter for letter, as the two are
    // tied only by this text.
    shake->state = "No Internet";
    // Read from the icon after it was placed, so a change to its size above carries over to the
    // shake.
    shake->restSize = icon->size;
    messages->noInternetIconAnimator = animator;

    UiFactory::Label(scene, "", &panel->gameObject(), P{{0.5f, 1.0f}, {0.0f, -385.0f}, {760.0f, 100.0f}}, "NO INTERNET",
                     76.0f, Palette::kText)
        ->outline = true;
    UiFactory::Label(scene, "", &panel->gameObject(), P{{0.5f, 1.0f}, {0.0f, -500.0f}, {760.0f, 120.0f}},
                     "Connect to the internet\nto keep fighting.", 44.0f, Color(0.85f, 0.88f, 0.95f, 1.0f));
    Button* retry = UiFactory::MakeButton(scene, "CheckInternetButton", &panel->gameObject(),
                                          P{{0.5f, 0.0f}, {0.0f, 110.0f}, {460.0f, 140.0f}}, Palette::kButtonGreen);
    UiFactory::Label(scene, "", &retry->gameObject(), P{{0.5f, 0.5f}, {0.0f, 4.0f}, {440.0f, 120.0f}}, "TRY AGAIN",
                     60.0f, Palette::kText)
        ->outline = true;
    // Unlike the close controls of the pop-ups, this one does not hide its message; it only asks
    // the manager to check again.
    retry->onClick.Subscribe(Action<>::Bind(messages, &MessageManager::CheckInternetBtn));
    messages->noInternetMessageObject = root;
    root->SetActive(false);
}

void MessageDesign::RegisterCommands(ScenarioRunner& runner) {
    runner.AddCommand(
        "network",
        [](const ScenarioRunner::Args& a) -> std::optional<std::string> {
            // Refuses anything but exactly one word, "on" or "off"; a returned text is the error,
            // and nullopt means the arguments are good.
            if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return std::string("usage: network on|off");
            return std::nullopt;
        },
        [](ScenarioRunner& r, const ScenarioRunner::Args& a) -> std::optional<std::string> {
            // Only the recording service can be told what to report. With any other kind, or none,
            // the cast gives null and the command fails with a message.
            auto* network = dynamic_cast<RecordingNetworkReachability*>(r.host().scene().services().network);
            if (!network) return std::string("network: this run reports the machine's own network, not a scenario's");
            // The argument check admits just two words, so whatever is not "on" here is "off".
            network->reachable = a[0] == "on";
            return std::nullopt;
        });
}
