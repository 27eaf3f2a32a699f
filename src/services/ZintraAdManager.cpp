/*
 * Shows the game's own banner on a lucky draw and tells the caller through the result whether it
 * did. Closing hides the panel but leaves _bannerIsShown set, so later calls return false.
 */
#include "services/ZintraAdManager.h"

#include "platform/device/WebBrowser.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "services/ZintraDownloadLink.h"

bool ZintraAdManager::ShowBanner() {
    if (_bannerIsShown) return false;
    if (scene().random().Range(0, 3) != 0) return false;
    if (bannerObject1) bannerObject1->SetActive(false);
    if (bannerObject2) bannerObject2->SetActive(false);
    // Draws 0 or 1, an even choice; both pictures were hidden first so that the one from an
    // earlier state cannot show as well.
    Object* picture = scene().random().Range(0, 2) == 0 ? bannerObject1 : bannerObject2;
    if (picture) picture->SetActive(true);
    if (bannerPanelObject) bannerPanelObject->SetActive(true);
    _bannerIsShown = true;
    return true;
}

void ZintraAdManager::Download() { StartRoutine(DownloadIE()); }

Routine ZintraAdManager::DownloadIE() {
    const std::string link = ZintraDownloadLink::GetDownloadLink();
    if (!link.empty()) {
        if (WebBrowser* web = scene().services().web) web->OpenURL(link);
    }
    // The panel closes a quarter of a second later even when there was no link or browser.
    co_await Wait(0.25);
    if (bannerPanelObject) bannerPanelObject->SetActive(false);
}

void ZintraAdManager::CloseBanner() {
    if (bannerPanelObject) bannerPanelObject->SetActive(false);
}

bool ZintraAdManager::isBannerOpen() const { return bannerPanelObject && bannerPanelObject->activeInHierarchy(); }
