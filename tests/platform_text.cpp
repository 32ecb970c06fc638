// Text: UTF-8 in, Chinese faces found, wrapped to the rectangle's width, clipped to it, an em of the
// font's height and lines that far apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "fixture.h"
#include "platform/probe.h"

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#endif

namespace {

class Text : public testing::Test {
protected:
    void SetUp() override
    {
        initgraph(499, 499, INIT_DEFAULT);
        setbkmode(1);
        setcolor(WHITE);
        probeTexts().clear();
    }
    static void paper(color_t c)
    {
        setfillcolor(c);
        bar(0, 0, 499, 499);
    }
    // The rows and columns of the window that differ from the paper colour.
    struct box {
        int left = 499, top = 499, right = -1, bottom = -1;
        bool empty() const { return right < 0; }
    };
    static box ink(color_t paper, int x0 = 0, int y0 = 0, int x1 = 499, int y1 = 499)
    {
        box b;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (probePixel(x, y) != paper)
                    b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
        return b;
    }
};

struct wrapcase {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

TEST_F(Text, LinesBreakToTheRectanglesWidth)
{
    const wrapcase cases[] = {
        {"Chinese breaks between characters", "人人对战人机对战", 80, {"人人对战", "人机对战"}},
        {"an exact fit stays on one line", "人人对战", 80, {"人人对战"}},
        {"one pixel short", "人人对战", 79, {"人人对", "战"}},
        {"words break at spaces", "ab cd", 40, {"ab", "cd"}},
        {"the spaces of a break are dropped", "人人  对战", 45, {"人人", "对战"}},
        {"a closing mark stays with its character", "平局。", 40, {"平", "局。"}},
        {"a line may break after a comma", "棋局1,平局", 60, {"棋局1,", "平局"}},
        {"a newline starts a line", "棋局1\n棋局2", 200, {"棋局1", "棋局2"}},
        {"an empty text is one empty line", "", 200, {""}},
    };
    setfont(20, 0, "幼圆");
    for (const wrapcase& c : cases) {
        rectprintf(0, 0, c.width, 100, "%s", c.text);
        EXPECT_EQ(probeTexts().back().lines, c.lines) << c.name;
    }
}

TEST_F(Text, AWordWiderThanTheLineBreaksBetweenLetters)
{
    setfont(20, 0, "宋体");
    rectprintf(0, 0, 30, 200, "abcdefghijkl");
    const std::vector<std::string>& lines = probeTexts().back().lines;
    EXPECT_GE(lines.size(), 3u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty());
        joined += line;
    }
    EXPECT_EQ(joined, "abcdefghijkl");
}

TEST_F(Text, TextIsClippedToItsRectangle)
{
    paper(BLUE);
    setfont(20, 0, "幼圆");
    rectprintf(100, 100, 60, 30, "%s", "五子棋五子棋五子棋");
    ASSERT_EQ(probeTexts().back().lines.size(), 3u);
    box all = ink(BLUE);
    EXPECT_GE(all.left, 100);
    EXPECT_LT(all.right, 160);
    EXPECT_GE(all.top, 100);
    EXPECT_EQ(all.bottom, 129) << "the second line is cut at the rectangle's bottom";
}

TEST_F(Text, TextIsClippedToTheDrawing)
{
    paper(BLUE);
    setfont(30, 0, "幼圆");
    rectprintf(470, 480, 200, 100, "%s", "五子棋五子棋");
    rectprintf(-20, -15, 100, 100, "%s", "五子棋");
    EXPECT_FALSE(ink(BLUE, 470, 480).empty());
    EXPECT_FALSE(ink(BLUE, 0, 0, 80, 20).empty());
}

// A font of height h draws each character in an h-pixel em, lines h pixels apart, from the
// rectangle's top-left corner.
TEST_F(Text, LinesAreTheFontsHeightApart)
{
    for (const char* face : {"宋体", "幼圆"})
        for (int h : {20, 36}) {
            paper(BLACK);
            setfont(h, 0, face);
            rectprintf(100, 100, 300, 300, "%s", "五\n五");
            box first = ink(BLACK, 0, 0, 499, 100 + h), second = ink(BLACK, 0, 100 + h, 499, 499);
            SCOPED_TRACE(std::string(face) + " " + std::to_string(h));
            ASSERT_FALSE(first.empty() || second.empty());
            EXPECT_GE(first.top, 100);
            EXPECT_GE(first.left, 100);
            EXPECT_GE(first.bottom - first.top + 1, h * 6 / 10) << "the character fills most of its em";
            EXPECT_LE(second.bottom, 100 + 2 * h);
            EXPECT_EQ(second.top - first.top, h);
            EXPECT_LT(first.right, 100 + h);
        }
}

TEST_F(Text, ATransparentBackgroundKeepsWhatLiesUnderTheText)
{
    for (int mode : {1, 0}) {
        paper(BLUE);
        setbkmode(mode);
        setfont(24, 0, "幼圆");
        rectprintf(50, 50, 200, 100, "%s", "重玩");
        int blue = 0;
        for (int y = 50; y < 74; ++y)
            for (int x = 50; x < 98; ++x)
                blue += probePixel(x, y) == BLUE;
        if (mode == 1)
            EXPECT_GT(blue, 24 * 48 / 3);
        else
            EXPECT_EQ(blue, 0);
    }
}

TEST_F(Text, ChineseTextIsFormattedAndKeptAsItIs)
{
    setfont(20, 0, "宋体");
    setcolor(YELLOW);
    rectprintf(0, 465, 200, 100, "复盘棋局%d,%s。", 2, "平局");
    const drawntext& printed = probeTexts().back();
    EXPECT_EQ(printed.text, "复盘棋局2,平局。");
    EXPECT_EQ(printed.face, "宋体");
    EXPECT_EQ(std::tie(printed.x, printed.y, printed.w, printed.h, printed.color, printed.height), std::tuple(0, 465, 200, 100, YELLOW, 20));
    setcaption("五子棋");
    EXPECT_EQ(probeCaptions().back(), "五子棋");
}

// fontconfig knows no Chinese names: each face maps to look-alike families that have Chinese
// characters, or to the game's own font. A face without them would draw the same empty box for
// every character.
TEST_F(Text, FacesAreFoundWithChineseCharacters)
{
    const std::pair<const char*, std::set<std::string>> faces[] = {
        {"宋体", {"SimSun", "Noto Serif CJK SC", "AR PL UMing CN", "Gomoku CJK"}},
        {"幼圆", {"YouYuan", "Noto Sans CJK SC", "WenQuanYi Zen Hei", "Gomoku CJK"}},
    };
    for (const auto& [face, families] : faces) {
        setfont(30, 0, face);
        std::set<std::vector<color_t>> shapes;
        for (const char* character : {"五", "子", "棋"}) {
            paper(BLACK);
            rectprintf(10, 10, 100, 100, "%s", character);
            std::vector<color_t> shape;
            for (int y = 10; y < 40; ++y)
                for (int x = 10; x < 40; ++x)
                    shape.push_back(probePixel(x, y));
            EXPECT_FALSE(ink(BLACK).empty()) << face << " " << character;
            shapes.insert(shape);
        }
        EXPECT_EQ(shapes.size(), 3u) << face;
        EXPECT_EQ(families.count(probeTexts().back().family), 1u) << face << ": " << probeTexts().back().family;
    }
}

// A machine without any Chinese font still shows every text: the game's own font, found beside
// the program or (here) in the working folder, draws it.
TEST_F(Text, TheGamesOwnFontDrawsWhenTheMachineHasNoChineseFont)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
#ifndef _WIN32
            tempdir conf;  // removed as the child ends
            const auto none = conf.path / "nofonts.conf";
            std::ofstream(none) << "<fontconfig></fontconfig>\n";  // a machine with no fonts at all
            setenv("FONTCONFIG_FILE", none.c_str(), 1);
#endif
            std::filesystem::current_path(GOMOKU_BINARY_DIR);  // the build makes the font in image/
            paper(BLACK);
            setfont(30, 0, "幼圆");
            rectprintf(10, 10, 200, 100, "%s", "复盘棋局");
            bool drawn = probeTexts().back().family == "Gomoku CJK" && ink(BLACK).right >= 10 + 3 * 30;
            std::fprintf(stderr, "drawn with %s to x = %d\n", probeTexts().back().family.c_str(), ink(BLACK).right);
            std::exit(drawn ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

#ifdef _WIN32
// The faces the screens ask for, SimSun and YouYuan, win over every look-alike when Windows has them.
TEST_F(Text, WindowsFacesAskedForComeFirst)
{
    PWSTR path = nullptr;
    ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &path), S_OK);
    const std::filesystem::path fonts = path;
    CoTaskMemFree(path);
    if (!std::filesystem::exists(fonts / "simsun.ttc") || !std::filesystem::exists(fonts / "SIMYOU.TTF"))
        GTEST_SKIP() << "SimSun and YouYuan are not installed";
    for (auto [face, family] : {std::pair{"宋体", "SimSun"}, {"幼圆", "YouYuan"}}) {
        setfont(30, 0, face);
        paper(BLACK);
        rectprintf(10, 10, 100, 100, "%s", "五子棋");
        EXPECT_EQ(probeTexts().back().family, family) << face;
        EXPECT_FALSE(ink(BLACK).empty()) << face;
    }
}
#endif

}  // namespace
