#pragma once

// A screen that decides for itself what the user's back action does (for example asks first).
class BackHandler
{
public:
    virtual ~BackHandler() = default;
    // True when the screen has taken care of the back action; it closes itself if it wants.
    virtual bool handleBack() = 0;
};
