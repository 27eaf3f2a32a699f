#pragma once
#include <string>

// Opens web pages in the user's browser.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    // False when the address was refused or no browser could be started.
    virtual bool OpenURL(const std::string& url) = 0;
};
