#pragma once
#include <string>

#include "platform/graphics/Bitmap.h"

// The game's named pictures, all made in code: the rounded boxes of panels, buttons, bars and
// badges; the icons (coins, keys, chests, hearts, swords, locks, the settings and links); the
// banners; and the soldiers' portraits photographed from their models for the cards.
//
// Boxes: "Panel", "PanelLight", "Button", "ButtonRound", "Circle", "Bar", "Badge", "Frame".
// Icons (white on transparent with a dark rim, so that an image's colour tints them): "Coin",
// "IconSound", "IconVibration", "IconSoundOff", "IconVibrationOff", "IconCards", "IconClose", "IconInstagram",
// "IconHealth", "IconPower", "IconLock", "IconKey", "IconChest", "IconAd", "IconStar", "IconCheck", "IconHand",
// "IconPlus", "IconPlusAd", "IconPlaySign", "IconSword", "IconBow", "IconDragon", "IconBolt", "IconBomb", "IconFire",
// "IconMeteor", "IconShield", "IconGift", "IconShop", "IconArrowRain"; the boosters' pictures
// "BoosterArrowRain", "BoosterFireball", "BoosterLightning", "BoosterMeteorStrike", "BoosterEarthquake".
// Banners: "HouseBanner1", "HouseBanner2". Textures: "Grass".
// Portraits: "Warrior1" to "Warrior10", "Archer1" to "Archer10", "Dragon1" to "Dragon8",
// "RecruitWarrior", "RecruitArcher".
class GameSprites {
public:
    GameSprites() = delete;

    // Registers every sprite once; calling it again changes nothing.
    static void RegisterAll();
    // The portrait's name of a soldier ("Warrior", 3 -> "Warrior3").
    static std::string PortraitName(const std::string& kind, int level);
    // The game's icon for the desktop menu and the stores, size pixels square: two crossed swords
    // behind a shield on a tile of the battlefield's sky and grass.
    static Bitmap AppIcon(int size);
};
