// The settings' file through this system's own file back end (core/files_settings_*.cpp), in a
// folder whose name no code page holds whole: the screens' tests are built for Windows as well
// and run there under Wine (scripts/test-windows.sh), the core's tests on Linux alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings.h"
#include "fixture.h"

namespace {

std::vector<std::string> told;

class SettingsFile : public testing::Test {
protected:
    tempdir dir;
    std::filesystem::path folder = dir.path / u8"张三的设定" / "gomoku";
    void SetUp() override
    {
        told.clear();
        settingsFolder = folder;
        settingsTell = [](const std::string& text) { told.push_back(text); };
        settingsStored = nullptr;
        loadSettings();
    }
    void TearDown() override
    {
        settingsFolder.clear();
        settingsTell = nullptr;
        settings = {};
    }
    std::vector<std::string> names(const std::filesystem::path& at)
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(at))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(SettingsFile, AChangeMakesTheFoldersThenReplacesTheKeptFileWhole)
{
    settings.level = 3;
    saveSettings();
    settings = {};
    settings.blackLevel = 2;
    settings.speech = true;
    saveSettings();
    const settingsT saved = settings;
    settings = {};
    loadSettings();
    EXPECT_EQ(settings, saved);
    EXPECT_TRUE(told.empty()) << told.front();
    EXPECT_EQ(names(folder), std::vector<std::string>{"settings.txt"});
}

TEST_F(SettingsFile, AFolderInTheFilesPlaceGivesTheDefaultsAndEachFaultIsToldOnce)
{
    writeFile(folder / "settings.txt" / "mine.txt", "kept\n");
    testing::internal::CaptureStderr();
    loadSettings();
    EXPECT_EQ(settings, settingsT{});
    for (int level = 1; level <= 3; ++level) {
        settings.level = level;
        saveSettings();
    }
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "设定文件读不了（那里有一个同名的文件夹），这次不用其中的设定。");
    EXPECT_EQ(told[1], "设定无法保存（那里有一个同名的文件夹），改过的设定只在这次有效。");
    EXPECT_EQ(names(folder / "settings.txt"), std::vector<std::string>{"mine.txt"});
    EXPECT_EQ(names(folder), std::vector<std::string>{"settings.txt"});
}

}  // namespace
