// The build's picture generator run on small manifests: what it refuses, and
// that a strip's tiles show what they stand for.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/picture/Picture.h"
#include "support/TempDir.h"

namespace {

// The status is what pclose returns, a wait status and not the bare exit code, so the tests
// compare it only with zero. It stays -1 when the pipe can't be opened.
struct GeneratorRun {
    int status;
    std::string output;
};

class GeneratorFixture : public ::testing::Test {
protected:
    testsupport::TempDir dir;

    void SetUp() override { dir.Write("files/Lang.ini", "[Pad-List]\nTotal=2\n0=Left click\n1=Right click\n"); }

    // The slash binds tighter than the plus, so each path is joined before it is quoted. Sending
    // stderr into the pipe puts the generator's complaints into output, where the tests search for
    // them.
    GeneratorRun Generate(const std::string& manifest) {
        const std::string command = std::string(KAVRO_PICTUREGEN) + " '" + dir.Write("pictures.txt", manifest) + "' '" +
                                    dir / "files" + "' '" + KAVRO_ICON_FONT + "' '" + dir / "out" + "' 2>&1";
        GeneratorRun run{-1, ""};
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
        // The pipe is read to its end first; closing it earlier could cut off a generator that is
        // still writing.
        run.status = pclose(pipe);
        return run;
    }

    // Pixels of the highlight colour within the rectangle.
    static int LitPixels(const picture::Image& image, int x0, int y0, int w, int h) {
        int lit = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const uint32_t px = image.At(x, y);
                const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
                // The bands are wide because JPEG shifts colours a little. An orange of 255, 120,
                // 20 counts; white fails on green and blue.
                lit += r > 180 && g > 60 && g < 150 && b < 60;
            }
        return lit;
    }
};

}  // namespace

TEST_F(GeneratorFixture, RefusesAStripThatDoesNotFitItsListAndAnIconTheFontLacks) {
    struct Case {
        const char* name;
        const char* manifest;
        const char* said;
    } cases[] = {
        {"one tile too many", "s.jpg 270x90 strip tile=90\n    functions Lang.ini Pad-List\n",
         "s.jpg: the strip has 3 tiles but its list 2 meanings"},
        {"no such icon", "pictogram \"Left click\" nosuchicon\npictogram \"Right click\" mouse:right\n"
                         "s.jpg 180x90 strip tile=90\n    functions Lang.ini Pad-List\n",
         "pictures.txt:3: s.jpg: the icon font has no icon nosuchicon"},
    };
    for (const Case& c : cases) {
        const GeneratorRun run = Generate(c.manifest);
        EXPECT_NE(run.status, 0) << c.name;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.name << ": " << run.output;
    }
}

TEST_F(GeneratorFixture, EachTileShowsTheFunctionItStandsFor) {
    const GeneratorRun run = Generate("pictogram \"Left click\" mouse:left\npictogram \"Right click\" mouse:right\n"
                             "s.jpg 180x90 strip tile=90\n    functions Lang.ini Pad-List\n");
    ASSERT_EQ(run.status, 0) << run.output;
    picture::Image strip;
    ASSERT_TRUE(picture::Load(dir / "out/s.jpg", strip));
    // The width is settled before sampling, since the rightmost rectangle ends at x = 135 + 45 =
    // 180.
    ASSERT_EQ(strip.width, 180);
    // The lit button of the mouse: the left one on tile 0, the right one on tile 1.
    EXPECT_GT(LitPixels(strip, 0, 0, 45, 45), 100);
    // Each probe is the upper half of one side of a tile: x 45 to 89 is the right side of tile 0,
    // x 90 to 134 the left side of tile 1. Both must be unlit, or a mouse lit all over would pass.
    EXPECT_EQ(LitPixels(strip, 45, 0, 45, 45), 0);
    EXPECT_EQ(LitPixels(strip, 90, 0, 45, 45), 0);
    EXPECT_GT(LitPixels(strip, 135, 0, 45, 45), 100);
}
