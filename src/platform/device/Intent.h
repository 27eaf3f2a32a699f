#pragma once
#include <string>

// A request to another app of the device, the way the phone's system takes it: an action, the
// address of the data it acts on, and the one app package that may take it.
struct Intent {
    // The system's names of the two actions the game uses.
    static constexpr const char* ACTION_EDIT = "android.intent.action.EDIT";
    static constexpr const char* ACTION_VIEW = "android.intent.action.VIEW";

    std::string action;
    std::string data;
    std::string package;
};
