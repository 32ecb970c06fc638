// What a hostile machine may hand the layer: a picture whose header claims a size that would fill
// the memory, a window resized through hundreds of sizes, a damaged copy of the game's own font.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "platform/probe.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

class Hostile : public testing::Test {
protected:
    tempdir dir;
    void SetUp() override { initgraph(499, 499, INIT_DEFAULT); }
};

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void putBigEndian(std::string& s, size_t at, uint32_t v, int n)
{
    for (int i = n - 1; i >= 0; --i, v >>= 8)
        s[at + i] = char(v & 0xFF);
}

uint32_t crc32(const std::string& s, size_t from, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < from + n; ++i) {
        c ^= uint8_t(s[i]);
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// A real picture of w × h saved by the layer, its header then made to claim w' × h'.
std::string picture(const char* name, int w, int h)
{
    image* img = newimage(w, h);
    EXPECT_TRUE(saveimage(img, name));
    delimage(img);
    return readBytes(name);
}

std::string claimJpeg(std::string jpeg, int w, int h)
{
    const size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    putBigEndian(jpeg, sof + 5, uint32_t(h), 2);
    putBigEndian(jpeg, sof + 7, uint32_t(w), 2);
    return jpeg;
}

std::string claimPng(std::string png, int w, int h)
{
    putBigEndian(png, 16, uint32_t(w), 4);  // IHDR's data, after the signature, length and name
    putBigEndian(png, 20, uint32_t(h), 4);
    putBigEndian(png, 29, crc32(png, 12, 17), 4);  // libpng checks the header's checksum
    return png;
}

struct picturecase {
    const char* name;
    std::function<std::string()> bytes;
    int loads;  // the side it loads at, or 0 when refused
};

class Pictures : public Hostile, public testing::WithParamInterface<picturecase> {};

// Only the sizes the game draws are read, each refused picture said once and drawn by the game as
// a missing one. A 40 KB JPEG claiming 30000 × 30000 once took 9.7 GB to decode; the cases here
// claim 3000 × 3000, which the layer without its header check decodes in a few MB.
TEST_P(Pictures, OnlyTheSizesTheGameDrawsAreRead)
{
    const std::string file = (dir.path / "picture").string();
    writeBytes(file, GetParam().bytes());
    image* img = newimage(3, 2);
    testing::internal::CaptureStderr();
    for (int twice = 0; twice < 2; ++twice)
        EXPECT_EQ(getimage(img, file.c_str(), 0, 0), GetParam().loads != 0);
    const std::vector<std::string> said = splitLines(testing::internal::GetCapturedStderr());
    if (GetParam().loads) {
        EXPECT_EQ(getwidth(img), GetParam().loads);
        EXPECT_EQ(getheight(img), GetParam().loads);
        EXPECT_TRUE(said.empty());
    } else {
        EXPECT_EQ(getwidth(img), 3);  // as it was: the screens draw their own picture instead
        EXPECT_EQ(getheight(img), 2);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(file), std::string::npos) << said[0];
    }
    delimage(img);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, Pictures,
    testing::Values(picturecase{"ATile", [] { return picture("t.jpg", 25, 25); }, 25},
                    picturecase{"TheTitle", [] { return picture("t.jpg", 375, 375); }, 375},
                    picturecase{"ATilesFinerDrawing", [] { return picture("t.png", 100, 100); }, 100},
                    picturecase{"APngOfAnotherSize", [] { return picture("t.png", 30, 20); }, 0},
                    picturecase{"AJpegOfAnotherSize", [] { return picture("t.jpg", 376, 375); }, 0},
                    picturecase{"AJpegClaiming3000Square", [] { return claimJpeg(picture("t.jpg", 25, 25), 3000, 3000); }, 0},
                    picturecase{"AJpegClaiming65000Square", [] { return claimJpeg(picture("t.jpg", 25, 25), 65000, 65000); }, 0},
                    picturecase{"APngClaiming3000Square", [] { return claimPng(picture("t.png", 25, 25), 3000, 3000); }, 0},
                    picturecase{"APngClaiming2e9Square", [] { return claimPng(picture("t.png", 25, 25), 2000000000, 2000000000); }, 0},
                    picturecase{"AJpegCutInItsHeader", [] { return picture("t.jpg", 25, 25).substr(0, 30); }, 0}),
    [](const testing::TestParamInfo<picturecase>& p) { return p.param.name; });

#ifdef __linux__
int openFiles() { return int(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {})); }

long residentKB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Each size of an enlarged window draws its texts in fonts of that size. Once, each was a font
// opened anew and kept: 467 sizes took 179 open files and half a GB, and the records then could
// not open theirs. The files stay as many as the faces, and the memory as a few sizes take.
TEST_F(Hostile, ResizingThroughManySizesKeepsFilesAndMemoryBounded)
{
    probeFrames([](int) {});
    auto frameAt = [](int side) {
        SDL_SetWindowSize(probeWindow(), side, side);
        delay_fps(60);
        setbkmode(1);
        setcolor(WHITE);
        // The largest face of each kind the screens draw with: a size of its own at nearly every step.
        const std::pair<int, const char*> fonts[] = {{84, "宋体"}, {36, "幼圆"}};
        for (size_t i = 0; i < std::size(fonts); ++i) {
            setfont(fonts[i].first, 0, fonts[i].second);
            rectprintf(10, 10 + 80 * int(i), 480, 80, "五子棋 %d", side);
        }
        delay_fps(60);
    };
    for (int side = 499; side < 560; side += 3)  // the sizes of the first steps, and the fonts' files
        frameAt(side);
    const int files = openFiles();
    const long memory = residentKB();
    for (int side = 560; side < 1200; side += 5)  // 128 sizes more
        frameAt(side);
    EXPECT_LE(openFiles(), files + 2);
#ifndef __SANITIZE_ADDRESS__  // which keeps what is freed for a while: its memory says nothing here
    EXPECT_LT(residentKB() - memory, 64 * 1024) << "KB";
#endif
    SDL_SetWindowSize(probeWindow(), 499, 499);
    delay_fps(60);
    probeFrames({});
}

// A machine without a Chinese font, and the game's own font damaged in the working folder: the
// next copy draws every text. Beside the program (here the tests' folder, which holds no font of
// its own) a good copy or a damaged one; after them all, the copy the program holds.
class DamagedFont : public Hostile, public testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(DamagedFont, GivesWayToTheNextCopy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const bool goodBeside = GetParam().second;
    EXPECT_EXIT(
        {
            const auto none = dir.path / "nofonts.conf";
            std::ofstream(none) << "<fontconfig></fontconfig>\n";
            setenv("FONTCONFIG_FILE", none.c_str(), 1);
            char* base = SDL_GetBasePath();
            const std::filesystem::path beside = std::filesystem::path(base) / "image";
            SDL_free(base);
            std::filesystem::create_directories(beside);
            // The cases run at once share the folder: one at a time puts its copy there.
            const int held = open((beside / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (held < 0 || flock(held, LOCK_EX) != 0)
                std::exit(5);
            const std::string good = readBytes(std::string(GOMOKU_BINARY_DIR) + "/image/gomoku-cjk.otf");
            writeBytes((beside / "gomoku-cjk.otf").string(), goodBeside ? good : good.substr(0, 4096));
            std::filesystem::create_directory("image");
            writeBytes("image/gomoku-cjk.otf", good.substr(0, 4096));
            setbkmode(1);
            setcolor(WHITE);
            setfont(30, 0, "幼圆");
            testing::internal::CaptureStderr();
            rectprintf(10, 10, 200, 100, "%s", "复盘棋局");
            const std::string said = testing::internal::GetCapturedStderr();
            // Each damaged copy said once, the good one taken: beside the program, or the program's own.
            const size_t refused = std::count(said.begin(), said.end(), '\n');
            int right = -1;
            for (int y = 10; y < 50; ++y)
                for (int x = 10; x < 210; ++x)
                    if (probePixel(x, y) != BLACK)
                        right = std::max(right, x);
            std::fprintf(stderr, "%sdrawn with [%s] to x = %d\n", said.c_str(), probeTexts().back().family.c_str(), right);
            std::filesystem::remove(beside / "gomoku-cjk.otf");
            const bool drawn = probeTexts().back().family == "Gomoku CJK" && right >= 10 + 3 * 30;
            std::exit(drawn && refused == (goodBeside ? 1u : 2u) ? 0 : 4);
        },
        testing::ExitedWithCode(0), "cannot open .*/image/gomoku-cjk.otf");
}

INSTANTIATE_TEST_SUITE_P(Hostile, DamagedFont,
                         testing::Values(std::pair{"AGoodCopyBesideTheProgram", true},
                                         std::pair{"EveryFileDamaged", false}),
                         [](const auto& p) { return std::string(p.param.first); });
#endif

}  // namespace
