#pragma once
// The flash keyboard's settings page, opened in another page's place: it
// shows at that place and reads the keyboard's settings.
class FlashSettingsOpening {
public:
    virtual void OpenFlashSettings(int left, int top) = 0;

protected:
    ~FlashSettingsOpening() = default;
};
