#pragma once
// The flash keyboard's key page, opened in another page's place. The page
// shows at the place first; once the other page has closed, it reads the
// keyboard if it has not yet, else shows the active profile's keys, or the
// macro browser.
class FlashKeysOpening {
public:
    virtual void ShowFlashKeysAt(int left, int top) = 0;
    virtual void ReadOrShowFlashKeys(bool macroBrowser) = 0;

protected:
    ~FlashKeysOpening() = default;
};
