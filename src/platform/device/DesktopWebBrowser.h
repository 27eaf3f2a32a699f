#pragma once
#include <string>
#include <string_view>

#include "platform/device/WebBrowser.h"

// Opens a page in the user's browser through the desktop's opener (xdg-open). The address reaches
// the opener as one argument of a program started directly, never through a shell, and only web
// addresses (http, https) are passed on, so that an address can open a page and nothing else.
class DesktopWebBrowser : public WebBrowser {
public:
    explicit DesktopWebBrowser(std::string opener = "xdg-open") : _opener(std::move(opener)) {}
    bool OpenURL(const std::string& url) override;

private:
    std::string _opener;
};
