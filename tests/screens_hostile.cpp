// The title screen with a picture in image/3.jpg that is not the title: the game's own title is
// drawn, captions and all, as when the file is missing.
#include "screens/title.h"
#include "screens_fixture.h"

namespace {

class HostileTitle : public ScreenTest, public testing::WithParamInterface<std::pair<const char*, std::pair<int, int>>> {};

// A picture of a size the game draws (a tile's) is read, one of any other size is refused when
// read: either way no title, and the screen shows the drawn one rather than black around it.
TEST_P(HostileTitle, APictureOfAnotherSizeGivesTheDrawnTitle)
{
    const auto [w, h] = GetParam().second;
    image* other = newimage(w, h);
    settarget(other);
    setfillcolor(0x102030);
    bar(0, 0, w, h);
    settarget(nullptr);
    ASSERT_TRUE(saveimage(other, GetParam().first));
    delimage(other);
    std::filesystem::rename(GetParam().first, "image/3.jpg");
    image* drawn = newimage(375, 375);
    drawTitle(drawn);
    probeTexts().clear();
    testing::internal::CaptureStderr();
    run(nullptr, [](int f) { return f < 1; });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("image/3.jpg"), std::string::npos);
    for (const char* caption : {"人人对战", "人机对战", "机机对战", "退出"})
        EXPECT_TRUE(std::any_of(probeTexts().begin(), probeTexts().end(), [&](const drawntext& t) { return t.text == caption; }))
            << caption;
    for (auto [x, y] : {std::pair{0, 0}, {60, 220}, {187, 60}, {320, 350}, {374, 374}})
        EXPECT_EQ(probePixel(x, y), getpixel(x, y, drawn)) << x << "," << y;
    delimage(drawn);
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileTitle,
                         testing::Values(std::pair{"tile.jpg", std::pair{25, 25}}, std::pair{"small.png", std::pair{300, 200}},
                                         std::pair{"wide.jpg", std::pair{500, 375}}),
                         [](const auto& p) { return std::string(p.param.first).substr(0, std::string(p.param.first).find('.')); });

}  // namespace
