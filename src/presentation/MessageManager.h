#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Routine.h"
#include "platform/scene/Singleton.h"

class Animator;
class Card;
class Image;
class Object;
class SoldierScriptableObject;
class Text;

// The game's pop-up messages: a new soldier card, a new environment, a newly unlocked booster, each
// shown a second after it is asked for so that the change behind it is seen first; and, from the
// third level on, the notice that asks the player to connect, with its check-again control. The
// three announcements are independent and may be open together; each closes by its own control.
// A new battlefield's message due while the house banner is up waits until the banner closes, so
// that it does not open underneath the banner.
class MessageManager : public Singleton<MessageManager> {
public:
    static constexpr double kMessageDelay = 1.0;
    static constexpr double kInternetCheckInterval = 0.5;
    // The first designed level that needs a connection.
    static constexpr std::int32_t kFirstOnlineLevel = 3;

    // Begins the connection watch, once for the scene.
    void Start() override;

    // Fills the card at once (a later request within the second wins) and shows it a second later.
    void ShowNewCard(const SoldierScriptableObject* soldierScriptableObject, std::int32_t levelNumber);
    void ShowNewEnvironmentMessage(const std::string& environmentSprite);
    void ShowNewBoosterMessage(const std::string& boosterSprite, const std::string& boosterName);
    // The notice's check-again control: hides the notice when connected, else plays "No Internet".
    void CheckInternetBtn();

    // The timed sequences behind the requests; others may begin them directly on this instance.
    Routine ShowNewCardIE();
    Routine ShowNewEnvironmentMessageIE(std::string environmentSprite);
    Routine ShowNewBoosterMessageIE(std::string boosterSprite, std::string boosterName);

    // Scene design.
    Object* noInternetMessageObject = nullptr;
    Animator* noInternetIconAnimator = nullptr;
    Object* newCardMessageObject = nullptr;
    Card* newCard = nullptr;
    Object* newEnvironmentMessage = nullptr;
    Image* newEnvironmentMessageImage = nullptr;
    Object* newBoosterMessage = nullptr;
    Image* newBoosterMessageImage = nullptr;
    Text* newBoosterNameText = nullptr;

private:
    // Whether the house banner is up over the screen.
    bool IsHouseBannerOpen() const;
    // Connected when the device reaches any network, and always before the first online level.
    bool InternetIsConnected() const;
    // Every half second, the notice shows exactly while the player is offline from level 3 on.
    Routine CheckInternetIE();
};
