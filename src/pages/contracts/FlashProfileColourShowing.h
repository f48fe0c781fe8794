#pragma once
// A page that shows the flash keyboard's active profile in the profile's
// colour, told when the profile changes.
#include <string>

class FlashProfileColourShowing {
public:
    // `model` the keyboard's model name, `profile` 1..5.
    virtual void ShowProfileColour(const std::string& model, int profile) = 0;

protected:
    ~FlashProfileColourShowing() = default;
};
