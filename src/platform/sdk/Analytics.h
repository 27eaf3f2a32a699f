#pragma once

// The analytics service. The game only initialises it; it sends nothing else.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Initialize() = 0;
};
