#pragma once
// The pointer position and the primary screen's size, both in the same
// pixels, as the macro editors record and scale points. The program installs
// the one its window system gives (the Qt screen); tests install a
// FixedScreen and move its pointer themselves.
namespace platform {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    virtual ScreenPoint CursorPos() = 0;
    virtual ScreenPoint PrimaryScreenSize() = 0;  // x: width, y: height
};

// A screen whose numbers are set by hand. Without an installed screen the
// program sees one of these with size 0 x 0, so points scale to 0.
class FixedScreen final : public ScreenInfo {
public:
    FixedScreen() = default;
    FixedScreen(int width, int height) : size_{width, height} {}
    ScreenPoint CursorPos() override { return cursor_; }
    ScreenPoint PrimaryScreenSize() override { return size_; }
    void SetCursorPos(int x, int y) { cursor_ = {x, y}; }
    void SetSize(int width, int height) { size_ = {width, height}; }

private:
    ScreenPoint cursor_;
    ScreenPoint size_;
};

ScreenInfo& Screen();
// Installs screen as the current one (nullptr: back to the empty fixed
// screen); returns the one installed before.
ScreenInfo* InstallScreen(ScreenInfo* screen);

class ScopedScreen {
public:
    explicit ScopedScreen(ScreenInfo& screen) : previous_(InstallScreen(&screen)) {}
    ~ScopedScreen() { InstallScreen(previous_); }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    ScreenInfo* previous_;
};

}  // namespace platform
