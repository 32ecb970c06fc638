// The records on Windows, where another program may hold a kept game open (an editor, a virus
// scanner) so that it can be neither renamed nor removed, and where a link is a reparse point.
// Built into the screens' tests, the program that runs under Wine; on Linux the same cases are
// the core's (tests/core_records.cpp).
// Before windows.h, whose SRCCOPY macro would otherwise stand in for the layer's constant.
#include "core/records.h"
#include "screens_fixture.h"

#include <windows.h>

#include <algorithm>

namespace {

std::vector<std::string> told;

class HeldRecords : public ScreenTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        told.clear();
        recordTell = [](const std::string& text) { told.push_back(text); };
    }
    void TearDown() override
    {
        recordTell = nullptr;
        ScreenTest::TearDown();
    }
    static std::string kept(int n) { return "1 " + std::to_string(n) + " " + std::to_string(n) + " 0\n"; }
    static std::vector<std::string> files()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("txt/pvp"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(HeldRecords, AKeptGameHeldOpenLosesNoGameAndEachNewGameIsTold)
{
    for (int game = 3; game >= 1; --game)
        startRecord("pvp", {{1, game, game, 0}});
    // Open for reading and writing by others, never for deleting: no rename can move it.
    HANDLE held = CreateFileW(recordPath("pvp", GetParam()).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    for (int game = 0; game < 2; ++game) {
        startRecord("pvp", {{1, 7, 7, 0}});
        appendRecord("pvp", {2, 8, 8, 0});
    }
    CloseHandle(held);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readFile(recordPath("pvp", n)), kept(n)) << "file " << n;
    EXPECT_EQ(files(), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}));
    const std::string lost = "棋谱无法保存（文件正被其他程序占用），这一局不会被记录。";
    EXPECT_EQ(told, (std::vector<std::string>{lost, lost}));

    // Let go: the next game moves every kept one back, and the oldest goes aside, kept only for
    // a take-back of the new game's first stone.
    startRecord("pvp", {{1, 9, 9, 0}});
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 9 9 0\n");
    EXPECT_EQ(readFile("txt/pvp/2.txt"), kept(1));
    EXPECT_EQ(readFile("txt/pvp/3.txt"), kept(2));
    EXPECT_EQ(readFile("txt/pvp/.3.txt.old"), kept(3));
    EXPECT_EQ(files(), (std::vector<std::string>{".3.txt.old", "1.txt", "2.txt", "3.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Records, HeldRecords, testing::Values(1, 2, 3),
                         [](const auto& info) { return "File" + std::to_string(info.param); });

// A mode's folder that is a symbolic link to a folder elsewhere holding files of the records'
// names: nothing there is written, moved or read.
TEST_F(HeldRecords, AModesFolderThatIsALinkIsNeitherWrittenNorRead)
{
    const std::filesystem::path elsewhere = dir.path / "elsewhere";
    for (int n = 1; n <= 3; ++n)
        writeFile(elsewhere / (std::to_string(n) + ".txt"), kept(n));
    std::filesystem::create_directory("txt");
    CreateSymbolicLinkW(L"txt\\pvp", elsewhere.c_str(),
                        SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD kind = GetFileAttributesW(L"txt\\pvp");
    // Wine 8 says it made the link and makes nothing.
    if (kind == INVALID_FILE_ATTRIBUTES || !(kind & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "this system makes no symbolic link that reads as one";
    EXPECT_EQ(openRecord("pvp", 1), nullptr);
    startRecord("pvp", {{1, 7, 7, 0}});

    appendRecord("pvp", {2, 8, 8, 0});
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readFile(elsewhere / (std::to_string(n) + ".txt")), kept(n)) << "file " << n;
    EXPECT_EQ(told, std::vector<std::string>{"棋谱无法保存（路径中有不能跟随的链接），这一局不会被记录。"});
}

}  // namespace
