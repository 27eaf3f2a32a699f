#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class Object;

// The house banner: a panel of the game's own that advertises another game in the app stores and,
// once a run at most, takes the place of an interstitial advert.
class ZintraAdManager : public Component {
public:
    // Shows the house banner with a chance of one in three, unless it has been shown in this run.
    bool ShowBanner();
    // The download control: opens the store page, then closes the panel.
    void Download();
    // The close control.
    void CloseBanner();

    bool isBannerOpen() const;
    // Whether the house banner has had its one showing of this run.
    bool wasShown() const { return _bannerIsShown; }

    // Scene design.
    Object* bannerPanelObject = nullptr;
    Object* bannerObject1 = nullptr;  // two alternative pictures; one shows
    Object* bannerObject2 = nullptr;

private:
    Routine DownloadIE();

    bool _bannerIsShown = false;
};
