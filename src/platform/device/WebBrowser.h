#pragma once
#include <string>
#include <string_view>

// Opens web pages in the user's browser. Every platform opens web addresses (http, https) only,
// so that an address from the game's configuration can open a page and nothing else.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    // False when the address was refused or no browser could be started.
    virtual bool OpenURL(const std::string& url) = 0;

    // An http or https address with a host, no spaces and no control characters.
    static bool IsWebAddress(std::string_view url);
};
