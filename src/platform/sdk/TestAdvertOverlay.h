#pragma once
#include "platform/scene/Component.h"

class Button;
class Image;
class Object;
class TestAdNetwork;
class Text;

// The desktop test network's showings on the game's canvas, over everything else: while a rewarded
// or interstitial advert shows, a full-screen test advert with its kind, a countdown and a close
// control; while a banner is on screen, the banner strip at the bottom. With any other network it
// shows nothing.
class TestAdvertOverlay : public Component {
public:
    void Awake() override;
    void Update() override;

    // Scene design.
    Object* testAdvert = nullptr;   // the full-screen advert
    Text* kindText = nullptr;       // which kind of advert shows
    Text* countdownText = nullptr;  // the seconds until the reward, the close control or the end
    Image* progressFill = nullptr;  // how much of the showing has run
    Button* closeButton = nullptr;  // shown once the showing may be closed
    Object* testBanner = nullptr;   // the banner strip

private:
    void Close();

    TestAdNetwork* _network = nullptr;
};
