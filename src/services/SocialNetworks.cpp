/*
 * Opens the configured social page in the browser; without a browser service the press does
 * nothing.
 */
#include "services/SocialNetworks.h"

#include "platform/device/WebBrowser.h"
#include "platform/scene/Scene.h"
#include "services/GameConfig.h"

void SocialNetworks::Instagram() {
    if (WebBrowser* web = scene().services().web) web->OpenURL(GameConfig::Current().socialPage);
}
