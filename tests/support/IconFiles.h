#pragma once
// A program folder holding the icon strip "ICON2\4.jpg" and "Bmp\temp.jpg",
// and the user's custom icon files in the user's picture folder, every tile
// and file in a colour of its own, so a test can tell which picture a slot
// or a number shows.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileWrite.h"
#include "platform/Paths.h"
#include "platform/picture/Picture.h"
#include "shared/icons/IconStore.h"
#include "support/TempDir.h"

namespace testsupport {

inline uint32_t TileColour(int tile) {
    return 0xFF000000u | uint32_t(6 * tile) << 16 | uint32_t(250 - 6 * tile) << 8 | 90u;
}
inline uint32_t FileColour(int file) {
    return 0xFF000000u | uint32_t(250 - 4 * file) << 16 | uint32_t(4 * file) << 8 | 210u;
}
constexpr uint32_t TempColour = 0xFF303030u;

// Colours survive JPEG within a few steps.
inline bool Near(uint32_t a, uint32_t b, int tolerance = 14) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}
inline uint32_t Middle(const picture::Image& image) { return image.At(image.width / 2, image.height / 2); }
// A highlighted slot shows the colour negative.
inline uint32_t Inverted(uint32_t c) { return c ^ 0x00FFFFFFu; }

class IconFiles {
public:
    // Custom files 1..60 except the missing ones.
    explicit IconFiles(std::set<int> missing = {}) {
        previous_ = platform::ExeDir();
        platform::SetExeDir(dir.Dir());
        picture::Image strip(90 * 41, 90);
        for (int t = 0; t < 41; ++t)
            for (int y = 0; y < 90; ++y)
                for (int x = 0; x < 90; ++x) strip.At(90 * t + x, y) = TileColour(t);
        dir.Write("ICON2/4.jpg", "");
        picture::SaveJpeg(dir / "ICON2/4.jpg", strip, 95);
        dir.Write("Bmp/temp.jpg", "");
        picture::SaveJpeg(dir / "Bmp/temp.jpg", picture::Image(90, 90, TempColour), 95);
        EXPECT_TRUE(icons::IconStore::SlotFile(41).MakeFolders());
        for (int f = 1; f <= 60; ++f)
            if (!missing.count(f)) picture::SaveJpeg(File(f), picture::Image(90, 90, FileColour(f)), 95);
        icons::Icons().Load();
    }
    ~IconFiles() {
        platform::SetExeDir(previous_);
        icons::Icons().Load();
    }
    // The user's own file f.
    std::string File(int f) const { return platform::ResolvePath(icons::IconStore::SlotFile(40 + f).own); }

    TempDir dir;

private:
    std::string previous_;
};

}  // namespace testsupport
