#pragma once
#include <string>

// One reminder for the device's notification shade.
struct LocalNotification {
    std::string title;
    std::string text;
    double delaySeconds = 0.0;  // from the moment it is scheduled
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};
