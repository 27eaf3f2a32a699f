#pragma once
#include <string>
#include <vector>

#include "platform/device/WebBrowser.h"

// Keeps every address it was asked to open.
class RecordingWebBrowser : public WebBrowser {
public:
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return opens;
    }
    bool opens = true;
    std::vector<std::string> opened;
};
