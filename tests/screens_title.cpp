// The title screen through the real layer: its four zones, what counts as a click, the picture,
// and going to a game screen and back any number of times.
#include "screens/title.h"
#include "screens_fixture.h"
#include "system.h"

namespace {

const std::string title = "五子棋";

class Title : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        probeCaptions().clear();
    }
    static void runPage(std::function<bool(int frame)> script) { run(nullptr, script); }
    // The screens opened by these messages, all arriving in the title screen's first frame.
    static std::vector<std::string> opened(std::vector<mouse_msg> messages)
    {
        runPage([&](int f) {
            if (f == 0)
                for (const mouse_msg& m : messages)
                    probePush(m);
            return probeCaptions().back() == title && f < 5;
        });
        return {probeCaptions().begin() + 1, probeCaptions().end()};
    }
};

mouse_msg right(int x, int y) { return {x, y, mouse_msg_down, mouse_flag_right, 0}; }
mouse_msg moved(int x, int y, int held) { return {x, y, mouse_msg_move, held, 0}; }

struct zonecase {
    const char* name;
    std::vector<mouse_msg> messages;
    const char* opens;  // the caption of the screen opened, or null
};

TEST_F(Title, ZonesOpenTheirScreens)
{
    const zonecase cases[] = {
        {"PvP top-left corner", {press(36, 201)}, "PVP"},
        {"PvP bottom-right corner", {press(99, 239)}, "PVP"},
        {"left of PvP", {press(35, 201)}, nullptr},
        {"above PvP", {press(36, 200)}, nullptr},
        {"right of PvP", {press(100, 239)}, nullptr},
        {"between PvP and PvE", {press(60, 247)}, nullptr},
        {"PvE top-left corner", {press(36, 256)}, "PVE"},
        {"PvE bottom-right corner", {press(99, 294)}, "PVE"},
        {"between PvE and EvE", {press(60, 300)}, nullptr},
        {"EvE top-left corner", {press(36, 306)}, "EVE"},
        {"EvE bottom-right corner", {press(99, 344)}, "EVE"},
        {"below EvE", {press(99, 345)}, nullptr},
        {"left of exit", {press(266, 330)}, nullptr},
        {"above exit", {press(300, 320)}, nullptr},
        {"right button in PvP", {right(60, 220)}, nullptr},
        {"release in PvP", {release(60, 220)}, nullptr},
        {"move with the left button held", {moved(60, 220, mouse_flag_left)}, nullptr},
        {"quick click: press and release in one frame", {press(60, 220), release(60, 220)}, "PVP"},
        {"press, then a move in the same frame", {press(60, 220), moved(61, 220, mouse_flag_left)}, "PVP"},
        {"a move, then a press: the last counts", {moved(10, 10, 0), press(60, 270)}, "PVE"},
    };
    for (const zonecase& c : cases) {
        clearstate();
        msg = {};
        probeCaptions().clear();
        std::vector<std::string> expected;
        if (c.opens)
            expected = {c.opens};
        EXPECT_EQ(opened(c.messages), expected) << c.name;
    }
}

TEST_F(Title, TheExitZoneEndsTheProgramWithStatus0)
{
    for (auto [x, y] : {std::pair{267, 321}, {374, 374}}) {
        EXPECT_EXIT(
            {
                opened({press(x, y)});
                std::exit(3);
            },
            testing::ExitedWithCode(0), "")
            << x << "," << y;
    }
}

// The title message is cleared every frame and a held button sends nothing more: after the game
// screen's back button the title screen does not open it again.
TEST_F(Title, AHeldPressActsOnce)
{
    runPage([&](int f) {
        if (f == 0)
            probePush(press(60, 220));
        if (probeCaptions().back() == "PVP" && probeCaptions().size() == 2)
            probePush(press(470, 480));  // back
        return f < 20;
    });
    EXPECT_EQ(probeCaptions(), (std::vector<std::string>{title, "PVP", title}));
}

// The game screens share their message, and the back button's press is the last one when the
// title opens the next screen: it acts there, leaving at once, unless a message reaches that
// screen first (the pointer's move over the re-sized window, or the release of the title's click).
struct carrycase {
    const char* name;
    std::vector<mouse_msg> opening;  // the title's frame that opens 人机对战
    std::vector<std::string> captions;
};

TEST_F(Title, ThePressThatLeftAGameScreenActsInTheNextUntilAMessageComes)
{
    const carrycase cases[] = {
        {"nothing comes: the press leaves it", {press(60, 270)}, {title, "PVP", title, "PVE", title}},
        {"the pointer's move comes first", {press(60, 270), moved(60, 270, mouse_flag_left)}, {title, "PVP", title, "PVE"}},
        {"the release comes first", {press(60, 270), release(60, 270)}, {title, "PVP", title, "PVE"}},
    };
    for (const carrycase& c : cases) {
        clearstate();
        msg = {};
        probeCaptions().clear();
        bool back = false, opened = false;
        runPage([&](int f) {
            const std::vector<std::string>& captions = probeCaptions();
            if (f == 0)
                probePush(press(60, 220));
            if (!back && captions.back() == "PVP") {
                probePush(press(470, 480));  // 退出
                back = true;
            } else if (back && !opened && captions.back() == title) {
                for (const mouse_msg& m : c.opening)
                    probePush(m);
                opened = true;
            }
            return f < 30;
        });
        EXPECT_EQ(probeCaptions(), c.captions) << c.name;
    }
}

// Keys move no pointer: a game screen they open starts from no press, while the key that chose it
// is still held, though the mouse's 退出 left the screen before.
TEST_F(Title, AGameScreenOpenedByKeysStartsFromNoPress)
{
    bool back = false;
    int keyed = -1;
    runPage([&](int f) {
        const std::vector<std::string>& captions = probeCaptions();
        if (f == 0)
            probePush(press(60, 220));
        if (!back && captions.back() == "PVP") {
            probePush(press(470, 480));
            back = true;
        } else if (back && keyed < 0 && captions.back() == title) {
            probeKey(SDLK_RETURN, true);  // the first key shows where the keys are: on 人人对战
            probeKey(SDLK_RETURN, false);
            keyed = f;
        } else if (keyed >= 0 && f == keyed + 1) {
            probeKey(SDLK_RETURN, true);  // and held
        }
        return f < 30;
    });
    EXPECT_EQ(probeCaptions(), (std::vector<std::string>{title, "PVP", title, "PVP"}));
}

TEST_F(Title, ThePictureIsShownUnscaled)
{
    image* picture = newimage();
    ASSERT_TRUE(getimage(picture, "image/3.jpg", 0, 0));
    ASSERT_EQ(getwidth(picture), 375);
    runPage([](int f) { return f < 1; });
    for (auto [x, y] : {std::pair{0, 0}, {187, 60}, {60, 220}, {320, 350}, {374, 374}})
        EXPECT_EQ(probePixel(x, y), getpixel(x, y, picture)) << x << "," << y;
    delimage(picture);
}

// Without image/3.jpg the title is drawn instead, every caption inside its zone on one line.
TEST_F(Title, AMissingPictureIsDrawnWithItsCaptionsInTheirZones)
{
    std::filesystem::remove("image/3.jpg");
    testing::internal::CaptureStderr();
    runPage([](int f) { return f < 1; });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("image/3.jpg"), std::string::npos);
    struct caption {
        const char* text;
        int left, top, right, bottom;
    };
    const caption captions[] = {
        {"人人对战", 36, 201, 99, 239}, {"人机对战", 36, 256, 99, 294},
        {"机机对战", 36, 306, 99, 344}, {"退出", 267, 321, 374, 374},
    };
    for (const caption& c : captions) {
        auto said = std::find_if(probeTexts().begin(), probeTexts().end(), [&](const drawntext& t) { return t.text == c.text; });
        ASSERT_NE(said, probeTexts().end()) << c.text;
        EXPECT_EQ(said->lines, std::vector<std::string>{c.text});
        EXPECT_GE(said->x, c.left);
        EXPECT_GE(said->y, c.top);
        EXPECT_LE(said->y + said->height, c.bottom + 1) << c.text;
        EXPECT_GE(said->height, 15) << c.text;
    }
    EXPECT_NE(probePixel(187, 187), BLACK);
}

// The committed picture is what the title drawing makes (JPEG: close, not equal).
TEST_F(Title, TheCommittedPictureIsTheDrawnOne)
{
    image* file = newimage();
    ASSERT_TRUE(getimage(file, "image/3.jpg", 0, 0));
    image* drawn = newimage(375, 375);
    drawTitle(drawn);
    double difference = 0;
    for (int y = 0; y < 375; ++y)
        for (int x = 0; x < 375; ++x)
            for (int shift : {0, 8, 16})
                difference += std::abs(int(getpixel(x, y, file) >> shift & 0xFF) - int(getpixel(x, y, drawn) >> shift & 0xFF));
    EXPECT_LT(difference / (375 * 375 * 3), 8.0) << "run build/gomoku-pictures in the source folder";
    delimage(file);
    delimage(drawn);
}

// Title screen, a game screen, back, a thousand times over all three game screens: neither memory
// nor the depth of calls grows.
TEST_F(Title, SwitchingScreensKeepsMemoryAndCallDepthFlat)
{
    const mouse_msg zones[] = {press(60, 220), press(60, 270), press(60, 320)};
    int trips = 0;
    long memoryAt100 = 0, memoryAt1100 = 0;
    std::uintptr_t depthAt100 = 0, depthAt1100 = 0;
    std::string now = title;
    runPage([&](int) {
        int here;
        // Each game screen's caption is one round trip: its back button leads to the title.
        for (const std::string& caption : probeCaptions())
            trips += caption != title;
        if (!probeCaptions().empty())
            now = probeCaptions().back();
        // What the probe keeps of the screens is the test's, not the game's: emptied each frame.
        probeCaptions().clear();
        probeTexts().clear();
        probeSaid().clear();
        if (now != title) {
            probePush(press(470, 480));  // back
            return true;
        }
        if (trips == 100 && !memoryAt100) {
            memoryAt100 = residentBytes();
            depthAt100 = reinterpret_cast<std::uintptr_t>(&here);
        }
        if (trips >= 1100) {
            memoryAt1100 = residentBytes();
            depthAt1100 = reinterpret_cast<std::uintptr_t>(&here);
            return false;
        }
        // The pointer's move after the click, as a window re-sized under it hears: the game screen
        // runs its frames until its own 退出, instead of leaving by the last one's.
        probePush(zones[trips % 3]);
        probePush(moved(zones[trips % 3].x, zones[trips % 3].y, mouse_flag_left));
        return true;
    });
    ASSERT_GE(trips, 1100);
#ifndef __SANITIZE_ADDRESS__  // which holds freed memory back for a while; its leak check at exit stands in
    EXPECT_LT(memoryAt1100 - memoryAt100, 2 << 20) << memoryAt100 << " -> " << memoryAt1100;
#endif
    EXPECT_EQ(depthAt100, depthAt1100);
}

}  // namespace
