/*
 * Runs each game screen for one frame and compares what it drew with fixed positions, colours and
 * fonts. run() drives the screen, expectLabels reads the log of drawn texts through probeTexts()
 * against the list from screenLabels, and a second test samples single pixels. The log and the
 * game state outlive a run, so the first test clears both before each screen.
 */
#include "screens/modes.h"
#include "screens_fixture.h"

namespace {

using Layout = ScreenTest;

struct label {
    int x, y, w, h;
    const char* text;
    color_t color;
    int height;
    const char* face;
};

void expectLabels(const std::vector<label>& want)
{
    const auto& drawn = probeTexts();
    // The list must match the first texts drawn, in drawing order; further texts after it are
    // allowed. The assert also keeps drawn[i] inside the log.
    ASSERT_GE(drawn.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const label& l = want[i];
        const drawntext& t = drawn[i];
        EXPECT_EQ(t.text, l.text) << "label " << i;
        EXPECT_EQ(std::tie(t.x, t.y, t.w, t.h), std::tie(l.x, l.y, l.w, l.h)) << l.text;
        EXPECT_EQ(t.color, l.color) << l.text;
        EXPECT_EQ(t.height, l.height) << l.text;
        EXPECT_EQ(t.face, l.face) << l.text;
    }
}

std::vector<label> screenLabels(const char* title, bool withStart, const char* firstStatus)
{
    std::vector<label> labels = {{180, 10, 200, 100, title, WHITE, 36, "幼圆"}};
    // The start label has to come between the title and 重玩, because expectLabels compares by
    // index.
    if (withStart)
        labels.push_back({450, 395, 200, 100, "开始", WHITE, 24, "幼圆"});
    std::vector<label> rest = {
        {450, 430, 200, 100, "重玩", WHITE, 24, "幼圆"},
        {450, 465, 200, 100, "退出", WHITE, 24, "幼圆"},
        {0, 265, 200, 100, "复盘", WHITE, 24, "幼圆"},
        {0, 315, 200, 100, "棋局1", YELLOW, 24, "幼圆"},
        {0, 365, 200, 100, "棋局2", YELLOW, 24, "幼圆"},
        {0, 415, 200, 100, "棋局3", YELLOW, 24, "幼圆"},
        {0, 455, 160, 100, "可以复盘.1上局;2上上局;3上上上局", WHITE, 20, "宋体"},
        {185, 455, 150, 50, firstStatus, BLACK, 30, "幼圆"},
    };
    labels.insert(labels.end(), rest.begin(), rest.end());
    return labels;
}

TEST_F(Layout, EachScreenOpensWithItsLabels)
{
    struct screenCase {
        void (*screen)();
        const char* title;
        bool withStart;
        const char* firstStatus;
    };
    for (const screenCase& c : {screenCase{pvp, "人人对战", false, "该黑棋了"},
                                screenCase{pve, "人机对战", false, "该机器了"},
                                screenCase{eve, "机机对战", true, "该黑棋了"}}) {
        clearstate();
        probeTexts().clear();
        run(c.screen, [](int) { return false; });
        SCOPED_TRACE(c.title);
        expectLabels(screenLabels(c.title, c.withStart, c.firstStatus));
    }
}

TEST_F(Layout, BoxesAndBarsLieAtTheirPixels)
{
    run(pvp, [](int) { return false; });
    struct pixel {
        int x, y;
        color_t color;
    };
    // Neighbouring points pin the edges: blue at y 449 and black at 450, black at x 159 and white
    // at 160, white at 329 and black at 330.
    for (const pixel& p : {pixel{0, 250, BLUE}, pixel{61, 300, BLUE}, pixel{1, 449, BLUE},
                           pixel{0, 450, BLACK}, pixel{159, 452, BLACK}, pixel{160, 437, WHITE},
                           pixel{329, 498, WHITE}, pixel{170, 490, WHITE}, pixel{330, 470, BLACK},
                           pixel{61, 61, BLACK}, pixel{437, 100, BLACK}})
        EXPECT_EQ(probePixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

}  // namespace
