#pragma once
#include <string>
#include <vector>

#include "platform/device/WebBrowser.h"
#include "platform/scene/RecentEntries.h"

// Keeps the most recent addresses it was asked to open.
class RecordingWebBrowser : public WebBrowser {
public:
    bool OpenURL(const std::string& url) override {
        AppendRecent(opened, url);
        return opens;
    }
    bool opens = true;
    std::vector<std::string> opened;
};
