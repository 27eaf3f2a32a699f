/*
 * Puts the advertising, review, notification, analytics and social components into the scene and
 * builds the screens that go with them. Build reads the canvas, the home panel and the coin panel
 * from refs and looks for a PanelManager, so it has to run after the code that makes them. A
 * screen's builder creates its component, lays out the pictures, then stores objects in the
 * component's fields or subscribes its methods to the buttons. Later siblings lie over earlier
 * ones, so the order of creation is also the stacking order. Dump and RegisterCommands keep no
 * state here and look up the ad manager or the network when they run.
 */
#include "scenes/ServicesDesign.h"

#include "core/PanelManager.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdNetworkPump.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/sdk/TestAdvertOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/Palette.h"
#include "scenes/UiFactory.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppReviewManager.h"
#include "services/GameConfig.h"
#include "services/NotificationsManager.h"
#include "services/SocialNetworks.h"
#include "services/ZintraAdManager.h"

namespace {
using P = UiFactory::Placement;

// The ad manager must exist already, because the new banner component is stored in it here. Both
// pictures hang on one card with the same rectangle, and the two controls hang on the card itself,
// so they serve whichever picture is showing.
void BuildHouseBanner(Scene& scene, GameSceneRefs& refs, AdManager* ads) {
    auto* zintra = scene.CreateObject("ZintraAdManager")->AddComponent<ZintraAdManager>();
    ads->zintraAdManager = zintra;

    // Overlay hands back two things: the whole overlay, which the component keeps, and through
    // this pointer the card inside it, which the contents hang on. The pointer is used unchecked
    // just below, so Overlay has to fill it.
    Image* card = nullptr;
    zintra->bannerPanelObject =
        UiFactory::Overlay(scene, "BannerPanelObject", "BannerCard", {900.0f, 1240.0f}, refs.canvas, &card);
    Object* cardObject = &card->gameObject();
    // Measured from the card's top, the picture runs from 30 to 910 (470 less and plus half of
    // 880). The card is 1240 high, so 330 remain below it for the controls, which take up 65 to
    // 235 above the card's bottom.
    Image* picture1 = UiFactory::Panel(scene, "BannerObject1", cardObject,
                                       P{{0.5f, 1.0f}, {0.0f, -470.0f}, {840.0f, 880.0f}}, Color(1.0f));
    picture1->sprite = "HouseBanner1";
    Image* picture2 = UiFactory::Panel(scene, "BannerObject2", cardObject,
                                       P{{0.5f, 1.0f}, {0.0f, -470.0f}, {840.0f, 880.0f}}, Color(1.0f));
    picture2->sprite = "HouseBanner2";
    // The component gets the objects rather than the images, so switching a picture also takes
    // along the labels made as its children below.
    zintra->bannerObject1 = &picture1->gameObject();
    zintra->bannerObject2 = &picture2->gameObject();
    // The advertised game's name in the sky of its picture, and what it offers in the band below.
    for (Image* picture : {picture1, picture2}) {
        // The labels are children of the picture, not of the card: with both sets on the card, the
        // wording would stay when its picture was switched off.
        Object* p = &picture->gameObject();
        UiFactory::Label(scene, "", p, P{{0.5f, 1.0f}, {0.0f, -104.0f}, {780.0f, 140.0f}}, "DRAGON KEEP", 104.0f,
                         Palette::kText)
            ->outline = true;
        UiFactory::Label(scene, "", p, P{{0.5f, 1.0f}, {0.0f, -196.0f}, {700.0f, 56.0f}}, "by the makers of Warmerge",
                         36.0f, Palette::kGold)
            ->outline = true;
        UiFactory::Label(scene, "", p, P{{0.5f, 0.0f}, {0.0f, 70.0f}, {800.0f, 120.0f}},
                         "Hatch dragons, merge them, guard your keep!\nFree in your app store", 40.0f, Palette::kText)
            ->outline = true;
    }

    // The download control, and the close control beside it.
    Button* download =
        UiFactory::MakeButton(scene, "BannerDownloadButton", cardObject,
                              P{{0.5f, 0.0f}, {-95.0f, 150.0f}, {560.0f, 170.0f}}, Palette::kButtonGreen);
    UiFactory::Label(scene, "BannerDownloadText", &download->gameObject(),
                     P{{0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 150.0f}}, "DOWNLOAD", 72.0f, Palette::kText)
        ->outline = true;
    download->onClick.Subscribe(Action<>::Bind(zintra, &ZintraAdManager::Download));
    // The two controls form one centred row: the download control spans -375 to 185 and this one
    // 205 to 375, which leaves a gap of 20. A change to either width needs new centres for both.
    Button* close =
        UiFactory::MakeButton(scene, "BannerCloseButton", cardObject,
                              P{{0.5f, 0.0f}, {290.0f, 150.0f}, {170.0f, 170.0f}}, Palette::kButtonRed, "IconClose");
    close->onClick.Subscribe(Action<>::Bind(zintra, &ZintraAdManager::CloseBanner));
}

// Follows the pattern of the house banner: component first, then the overlay stored in it, then
// buttons bound to its methods. It needs no ad manager.
void BuildReviewMessage(Scene& scene, GameSceneRefs& refs) {
    auto* review = scene.CreateObject("AppReviewManager")->AddComponent<AppReviewManager>();
    review->currentStore = GameConfig::Current().store;

    Image* card = nullptr;
    review->reviewMessage = UiFactory::Overlay(scene, "ReviewMessage", "ReviewCard", {900.0f, 760.0f}, refs.canvas, &card);
    Object* cardObject = &card->gameObject();
    UiFactory::Label(scene, "ReviewText", cardObject, P{{0.5f, 1.0f}, {0.0f, -190.0f}, {820.0f, 240.0f}},
                     "Enjoying the battles?\nRate us in the store!", 64.0f, Palette::kTextDark)
        ->outline = false;
    // Five gold stars: what the player is asked to give.
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the row on the middle star: i = 0 gives -260, i = 2 gives 0 and i
        // = 4 gives 260. With stars 120 wide and a step of 130, neighbours stand 10 apart. Another
        // number of stars needs another middle index.
        Image* star = UiFactory::Panel(
            scene, "", cardObject,
            P{{0.5f, 1.0f}, {(static_cast<float>(i) - 2.0f) * 130.0f, -400.0f}, {120.0f, 120.0f}}, Palette::kGold);
        star->sprite = "IconStar";
    }
    Button* rate = UiFactory::MakeButton(scene, "ReviewButton", cardObject,
                                         P{{0.5f, 0.0f}, {-95.0f, 150.0f}, {560.0f, 170.0f}}, Palette::kButtonGreen);
    UiFactory::Label(scene, "ReviewButtonText", &rate->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 150.0f}},
                     "RATE", 72.0f, Palette::kText)
        ->outline = true;
    rate->onClick.Subscribe(Action<>::Bind(review, &AppReviewManager::Review));
    Button* close =
        UiFactory::MakeButton(scene, "ReviewCloseButton", cardObject,
                              P{{0.5f, 0.0f}, {290.0f, 150.0f}, {170.0f, 170.0f}}, Palette::kButtonRed, "IconClose");
    close->onClick.Subscribe(Action<>::Bind(review, &AppReviewManager::CloseReview));
}
}  // namespace

// A coin panel the PanelManager already has is kept, and without a PanelManager that step is
// skipped.
void ServicesDesign::Build(Scene& scene, GameSceneRefs& refs) {
    // The coin counter is built after the screens; the panel manager gets it here.
    if (auto* panels = scene.Find<PanelManager>(); panels && !panels->coinPanel) panels->coinPanel = refs.coinPanel;

    // The pump is added only when the scene's services hold a network; the AdManager is created
    // either way.
    if (AdNetwork* network = scene.services().ads) scene.AddSystem<AdNetworkPump>(network);
    // Kept in a local because the house banner, built at the end, has to be linked to it.
    auto* ads = scene.CreateObject("AdManager")->AddComponent<AdManager>();
    BuildReviewMessage(scene, refs);
    scene.CreateObject("NotificationsManager")->AddComponent<NotificationsManager>();
    scene.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();

    // The studio's page, from the home screen, below the sound and vibration switches.
    auto* social = scene.CreateObject("SocialNetworks")->AddComponent<SocialNetworks>();
    // Without a home panel the component still exists, and only its button is left out.
    if (refs.homePanel) {
        Button* instagram = UiFactory::MakeButton(scene, "InstagramButton", refs.homePanel,
                                                  P{{0.0f, 1.0f}, {80.0f, -490.0f}, {110.0f, 110.0f}},
                                                  Palette::kButtonBlue, "IconInstagram");
        instagram->onClick.Subscribe(Action<>::Bind(social, &SocialNetworks::Instagram));
    }

    // Last of all, so that it lies over everything: the house banner.
    BuildHouseBanner(scene, refs, ads);
}

// Builds two separate pictures, the full-screen advert and the banner strip, and hands both to one
// overlay component. A call after Build lays them over the house banner too.
void ServicesDesign::BuildTestAdverts(Scene& scene, GameSceneRefs& refs) {
    // The component sits on an object of its own, outside both pictures, so switching a picture
    // off does not switch the component off with it.
    auto* overlay = scene.CreateObject("TestAdvertOverlay")->AddComponent<TestAdvertOverlay>();

    // The full-screen advert: a dark screen that takes every touch, a card that says plainly it is a
    // test, what kind of advert it stands for and how long it runs, and the close control.
    Image* advert = UiFactory::Panel(scene, "TestAdvert", refs.canvas, P{{0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f}},
                                     Color(0.04f, 0.05f, 0.09f, 1.0f), true);
    Object* screen = &advert->gameObject();
    // The card and the close control keep their places on the reference screen; the dark screen
    // itself reaches every edge of a wide or tall window, game and banner beside it included.
    UiFactory::Panel(scene, "", screen, P{{0.5f, 0.5f}, {0.0f, 0.0f}, Vector2(UiFactory::kWholeScreen)},
                     Color(0.04f, 0.05f, 0.09f, 1.0f), true);
    // Made after the dark screen, its sibling, so that it lies over it; in the other order the
    // opaque screen would hide it.
    Image* card = UiFactory::Panel(scene, "TestAdvertCard", screen, P{{0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 1180.0f}},
                                   Palette::kPanel);
    Object* c = &card->gameObject();
    Image* badge = UiFactory::Panel(scene, "", c, P{{0.0f, 1.0f}, {170.0f, -80.0f}, {250.0f, 84.0f}}, Palette::kGold);
    badge->sprite = "Badge";
    UiFactory::Label(scene, "", &badge->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 80.0f}}, "TEST AD", 44.0f,
                     Palette::kTextDark)
        ->outline = false;
    // Down the card the rows are stacked by hand: the badge spans 38 to 122 from the top, the disc
    // 200 to 540, the title 585 to 695 and the kind of advert 700 to 780. The last two are just 5
    // apart, so a taller title means moving what follows.
    Image* disc = UiFactory::Panel(scene, "", c, P{{0.5f, 1.0f}, {0.0f, -370.0f}, {340.0f, 340.0f}}, Palette::kButtonBlue);
    disc->sprite = "Circle";
    Image* icon = UiFactory::Panel(scene, "", &disc->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f}},
                                   Palette::kText);
    icon->sprite = "IconAd";
    UiFactory::Label(scene, "", c, P{{0.5f, 1.0f}, {0.0f, -640.0f}, {800.0f, 110.0f}}, "Test advert", 88.0f, Palette::kText);
    // Empty for now; the overlay holds the label so that the wording can be set for the advert
    // being shown. The countdown below is handed over in the same way.
    overlay->kindText = UiFactory::Label(scene, "TestAdvertKindText", c, P{{0.5f, 1.0f}, {0.0f, -740.0f}, {800.0f, 80.0f}},
                                         "", 60.0f, Palette::kGold);
    UiFactory::Label(scene, "", c, P{{0.5f, 1.0f}, {0.0f, -850.0f}, {800.0f, 110.0f}},
                     "The game's own stand-in:\nno real advert plays here.", 40.0f, Color(0.80f, 0.84f, 0.95f, 1.0f));
    Image* track = UiFactory::Panel(scene, "", c, P{{0.5f, 0.0f}, {0.0f, 200.0f}, {720.0f, 28.0f}}, Palette::kShadow);
    // The fill has the track's own size, so a full bar covers it exactly. Progress changes the
    // fill amount and not the rectangle: at 0.25, a quarter of the 720 is drawn.
    overlay->progressFill = UiFactory::Panel(scene, "TestAdvertProgress", &track->gameObject(),
                                             P{{0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 28.0f}}, Palette::kGold);
    overlay->progressFill->type = Image::ImageType::Filled;
    overlay->progressFill->fillMethod = Image::FillMethod::Horizontal;
    overlay->progressFill->SetFillAmount(0.0f);
    overlay->countdownText = UiFactory::Label(scene, "TestAdvertCountdownText", c,
                                              P{{0.5f, 0.0f}, {0.0f, 110.0f}, {720.0f, 90.0f}}, "", 56.0f, Palette::kText);
    // A child of the screen, not of the card, placed from the screen's top right corner. It ends
    // 215 below the top, while the card starts at 330, so the two don't touch. No handler is
    // subscribed here; the overlay receives the button itself.
    overlay->closeButton = UiFactory::MakeButton(scene, "TestAdvertCloseButton", screen,
                                                 P{{1.0f, 1.0f}, {-110.0f, -150.0f}, {130.0f, 130.0f}},
                                                 Color(0.35f, 0.37f, 0.45f, 1.0f), "IconClose");
    // The outer screen is handed over, so one switch covers the dark background, the card and the
    // close control together.
    overlay->testAdvert = screen;

    // The banner: a light strip the canvas's width at the very bottom, marked as an advert.
    Image* banner = UiFactory::Panel(scene, "TestBanner", refs.canvas,
                                     P{{0.5f, 0.0f}, {0.0f, TestAdNetwork::kBannerHeight * 0.5f},
                                       {1080.0f, TestAdNetwork::kBannerHeight}},
                                     Color(0.97f, 0.96f, 0.93f, 1.0f), true);
    // Half the height as the centre's offset puts the strip's lower edge on the canvas's bottom,
    // whatever the height is. Taking that height from TestAdNetwork keeps the drawn strip equal to
    // the network's own figure.
    banner->sprite = "Strip";
    Object* b = &banner->gameObject();
    // Centred 3 below the top and 6 high, so its upper edge is flush with the strip's.
    Image* edge = UiFactory::Panel(scene, "", b, P{{0.5f, 1.0f}, {0.0f, -3.0f}, {1080.0f, 6.0f}}, Palette::kGold);
    edge->sprite = "Strip";
    Image* tag = UiFactory::Panel(scene, "", b, P{{0.0f, 0.5f}, {75.0f, 0.0f}, {90.0f, 56.0f}}, Palette::kGold);
    tag->sprite = "Badge";
    UiFactory::Label(scene, "", &tag->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 56.0f}}, "Ad", 34.0f,
                     Palette::kTextDark);
    // From the left, the tag spans 30 to 120, the logo 149 to 261 and both lines of text 310 to
    // 1050, which leaves 30 free at the right as well.
    Image* logo = UiFactory::Panel(scene, "", b, P{{0.0f, 0.5f}, {205.0f, 0.0f}, {112.0f, 112.0f}}, Palette::kButtonBlue);
    logo->sprite = "Circle";
    Image* logoIcon = UiFactory::Panel(scene, "", &logo->gameObject(), P{{0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}},
                                       Palette::kText);
    logoIcon->sprite = "IconAd";
    Text* title = UiFactory::Label(scene, "", b, P{{0.0f, 0.5f}, {680.0f, 22.0f}, {740.0f, 60.0f}}, "Test banner", 46.0f,
                                   Palette::kTextDark);
    // A placement gives the centre of the box, so left alignment is what makes both lines start at
    // 310 despite their different lengths.
    title->alignment = Text::Alignment::Left;
    Text* line = UiFactory::Label(scene, "", b, P{{0.0f, 0.5f}, {680.0f, -30.0f}, {740.0f, 46.0f}},
                                  "The game's test network: no real adverts", 32.0f, Color(0.42f, 0.40f, 0.38f, 1.0f));
    line->alignment = Text::Alignment::Left;
    line->bold = false;
    overlay->testBanner = b;
}

// Writes the ad counters under the key "ads", replacing an earlier value there. The state must be
// a JSON object or still null, since indexing another kind by name throws.
void ServicesDesign::Dump(Scene& scene, nlohmann::ordered_json& state) {
    const AdManager* ads = scene.Find<AdManager>();
    // A scene without an ad manager reports a default Stats, so the keys are present in either
    // case.
    const AdManager::Stats s = ads ? ads->stats() : AdManager::Stats{};
    // An ordered object keeps the order of insertion, so the assignments below also set the order
    // of the keys in the output.
    nlohmann::ordered_json j;
    j["rewardedShown"] = s.rewardedShown;
    j["rewardedEarned"] = s.rewardedEarned;
    j["interstitialAsked"] = s.interstitialAsked;
    j["interstitialShown"] = s.interstitialShown;
    j["houseBannerShown"] = s.houseBannerShown;
    j["bannersLoaded"] = s.bannersLoaded;
    state["ads"] = j;
}

// Adds one command as two functions: the first checks the arguments without touching the scene,
// the second carries the command out. Both return a message on failure and nullopt on success.
void ServicesDesign::RegisterCommands(ScenarioRunner& runner) {
    runner.AddCommand(
        "ads",
        [](const ScenarioRunner::Args& a) -> std::optional<std::string> {
            // The count is tested first, so a bare "ads" gets the usage text without a[0] being
            // read. "ads close" passes, while an unknown word fails in ParseMode.
            if (a.size() != 1 || !TestAdNetwork::ParseMode(a[0])) return std::string("usage: ads reward|close|none");
            return std::nullopt;
        },
        [](ScenarioRunner& r, const ScenarioRunner::Args& a) -> std::optional<std::string> {
            // The network is looked up at each run, not captured at registration. The cast gives
            // null both for another kind of network and for no network, so one message answers
            // both.
            auto* network = dynamic_cast<TestAdNetwork*>(r.host().scene().services().ads);
            if (!network) return std::string("ads: this run's advertising network takes no scenario answers");
            // ParseMode's result is dereferenced unchecked, which relies on the first function
            // having accepted these same arguments.
            network->SetMode(*TestAdNetwork::ParseMode(a[0]));
            return std::nullopt;
        });
}
