// The player's settings file: what each kind of file gives and what the player is told, and a
// write that never leaves a half-written file nor writes through a link.
#include <gtest/gtest.h>

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "core/settings.h"
#include "fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string nonsense = "设定文件有误，这次不用其中的设定。";
const std::string someUnused = "设定文件有误，其中有的设定这次不用。";
std::string unreadable(const std::string& reason) { return "设定文件读不了（" + reason + "），这次不用其中的设定。"; }
std::string unsaved(const std::string& reason) { return "设定无法保存（" + reason + "），改过的设定只在这次有效。"; }

// What the player is told, in place of the game's box.
std::vector<std::string> told;

// A configuration folder of the test's own, not made yet: $XDG_CONFIG_HOME/wuziqi.
class Settings : public testing::Test {
protected:
    tempdir dir;
    fs::path folder = dir.path / "config" / "wuziqi";
    fs::path file = folder / "settings.txt";
    void SetUp() override
    {
        told.clear();
        settings = {};
        settingsFolder = folder;
        settingsTell = [](const std::string& text) { told.push_back(text); };
        settingsStored = nullptr;
        loadSettings();  // no file yet: the defaults, and the run's state afresh
    }
    void TearDown() override
    {
        settingsFolder.clear();
        settingsTell = nullptr;
        settingsStored = nullptr;
        settings = {};
    }
    // The folder's names, the settings file's among them.
    std::vector<std::string> namesIn(const fs::path& at)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(at))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

settingsT with(void (*set)(settingsT&))
{
    settingsT s;
    set(s);
    return s;
}

// A file as a person, this game or something else left it, and what it gives.
struct fileCase {
    const char* name;
    std::string text;
    settingsT gives;
    std::vector<std::string> said;
};

const settingsT allOn = with([](settingsT& s) {
    s.lastMove = s.coordinates = s.moveNumbers = s.speech = true;
    s.level = 4, s.blackLevel = 1, s.whiteLevel = 3;
});
const std::string allOnText = "lastMove=1\ncoordinates=1\nmoveNumbers=1\nspeech=1\nlevel=4\nblackLevel=1\nwhiteLevel=3\n";

std::string huge()
{
    std::string text;
    while (text.size() < 1 << 20)
        text += "lastMove=1\n";
    return text;
}
// A sound file of exactly n bytes: a setting, then a comment to fill it.
std::string sized(size_t n)
{
    std::string text = "level=2\n#";
    text.append(n - text.size() - 1, 'x');
    return text + "\n";
}

const fileCase fileCases[] = {
    {"EverySettingAsTheGameWritesIt", allOnText, allOn, {}},
    {"AsAPersonWritesIt", "\xEF\xBB\xBF# mine\r\n\r\n  lastMove = 1\r\nlevel\t=4  \r\n   \r\nspeech=1", with([](settingsT& s) {
         s.lastMove = s.speech = true;
         s.level = 4;
     }),
     {}},
    {"Empty", "", {}, {}},
    {"CommentsAlone", "# nothing set yet\n\n", {}, {}},
    {"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), {}, {nonsense}},
    {"ATextThatIsNoSettings", "Dear player,\nthese are not settings.\n", {}, {nonsense}},
    {"CutShortInAName", "lastMove=1\ncoordinates=1\nlev", {}, {nonsense}},
    {"CutShortInAValue", "lastMove=1\nlevel=", with([](settingsT& s) { s.lastMove = true; }), {someUnused}},
    {"ANewerGamesNames", "lastMove=1\nboardColour=wood\nhint.level=4\n", with([](settingsT& s) { s.lastMove = true; }), {}},
    {"ValuesOutOfRange", "level=5\nblackLevel=-1\nwhiteLevel=3\nspeech=2\ncoordinates=1\nmoveNumbers=on\nlastMove=01\n",
     with([](settingsT& s) {
         s.whiteLevel = 3;
         s.coordinates = true;
     }),
     {someUnused}},
    {"ALevelByItsName", "level=大师\n", {}, {someUnused}},
    {"TheLastOfARepeatedNameSays", "level=2\nlevel=3\nspeech=1\nspeech=9\n", with([](settingsT& s) { s.level = 3; }),
     {someUnused}},
    {"ANameWithASpace", "last move=1\n", {}, {nonsense}},
    {"AControlCharacterInAValue", "speech=1\x1b[2J\n", {}, {nonsense}},
    {"AsLargeAsASettingsFileMayBe", sized(settingsBytes), with([](settingsT& s) { s.level = 2; }), {}},
    {"AByteLarger", sized(settingsBytes + 1), {}, {nonsense}},
    {"Huge", huge(), {}, {nonsense}},
};

class KeptFile : public Settings, public testing::WithParamInterface<fileCase> {};

TEST_P(KeptFile, GivesItsSettingsOrTheDefaultsSaidOnce)
{
    writeFile(file, GetParam().text);
    testing::internal::CaptureStderr();
    loadSettings();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings, GetParam().gives);
    EXPECT_EQ(told, GetParam().said);
    EXPECT_EQ(said.empty(), GetParam().said.empty()) << said;
    EXPECT_EQ(readFile(file), GetParam().text) << "reading changed the file";
}

INSTANTIATE_TEST_SUITE_P(Settings, KeptFile, testing::ValuesIn(fileCases),
                         [](const testing::TestParamInfo<fileCase>& c) { return std::string(c.param.name); });

// Something else than a plain file where the settings belong: never followed, never waited on
// (a named pipe with no writer would hold the game's start for good).
struct placeCase {
    const char* name;
    void (*make)(const fs::path& folder);
    std::string reason;
};
const placeCase placeCases[] = {
    {"AFolder", [](const fs::path& f) { writeFile(f / "settings.txt" / "mine.txt", "kept\n"); }, "那里有一个同名的文件夹"},
    {"ALinkToSettings",
     [](const fs::path& f) {
         writeFile(f / "elsewhere.txt", allOnText);
         fs::create_symlink("elsewhere.txt", f / "settings.txt");
     },
     "路径中有不能跟随的链接"},
    {"ADanglingLink", [](const fs::path& f) {
         fs::create_directories(f);
         fs::create_symlink("nowhere.txt", f / "settings.txt");
     },
     "路径中有不能跟随的链接"},
    {"ANamedPipe",
     [](const fs::path& f) {
         fs::create_directories(f);
         mkfifo((f / "settings.txt").c_str(), 0600);
     },
     "那里不是普通的文件"},
    {"AFileInTheFoldersPlace", [](const fs::path& f) { writeFile(f, allOnText); }, "那里有一个同名的文件"},
    {"ALinkInTheFoldersPlace",
     [](const fs::path& f) {
         writeFile(f.parent_path() / "real" / "settings.txt", allOnText);
         fs::create_directory_symlink("real", f);
     },
     "路径中有不能跟随的链接"},
};

class OddPlace : public Settings, public testing::WithParamInterface<placeCase> {};

TEST_P(OddPlace, GivesTheDefaultsSaidOnce)
{
    GetParam().make(folder);
    testing::internal::CaptureStderr();
    loadSettings();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings, settingsT{});
    EXPECT_EQ(told, std::vector<std::string>{unreadable(GetParam().reason)});
}

INSTANTIATE_TEST_SUITE_P(Settings, OddPlace, testing::ValuesIn(placeCases),
                         [](const testing::TestParamInfo<placeCase>& c) { return std::string(c.param.name); });

TEST_F(Settings, NoFileYetGivesTheDefaultsSilentlyAndMakesNothing)
{
    loadSettings();
    EXPECT_EQ(settings, settingsT{});
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(fs::exists(dir.path / "config")) << "reading made a folder";
}

TEST_F(Settings, AreWrittenAsTheyAreReadInFoldersMadeForThePlayerAlone)
{
    settings = allOn;
    saveSettings();
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(readFile(file), "# wuziqi settings: name=value, one a line; 0 off, 1 on; levels 0 to 4\n" + allOnText);
    for (const fs::path& made : {dir.path / "config", folder})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"settings.txt"});
    settings = {};
    loadSettings();
    EXPECT_EQ(settings, allOn);
    EXPECT_TRUE(told.empty());
}

TEST_F(Settings, ANewerGamesNamesOutliveAChange)
{
    writeFile(file, "boardColour=wood\nlastMove=1\nhint.level=4\n");
    loadSettings();
    settings.speech = true;
    saveSettings();
    const std::vector<std::string> lines = splitLines(readFile(file));
    for (const char* line : {"boardColour=wood", "hint.level=4", "lastMove=1", "speech=1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(Settings, ANonsenseFileGivesWayToTheNextChangeWhole)
{
    writeFile(file, "Dear player,\nlevel=4\n");
    testing::internal::CaptureStderr();
    loadSettings();
    testing::internal::GetCapturedStderr();
    settings.level = 2;
    saveSettings();
    settings = {};
    loadSettings();
    EXPECT_EQ(settings.level, 2);
    EXPECT_EQ(told, std::vector<std::string>{nonsense});
    EXPECT_EQ(readFile(file).find("Dear"), std::string::npos);
}

// Runs the saves in a child process where no file may grow past a few bytes, as on a disk that
// fills up in the middle of the write; true when the child ran them.
bool withFullDisk(void (*saves)())
{
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the child
        rlimit few{8, 8};
        setrlimit(RLIMIT_FSIZE, &few);
        saves();
        _exit(told.size() == 1 && told[0] == unsaved("文件超出了允许的大小") ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Settings, AWriteThatFailsMidwayKeepsTheOldFileWholeAndIsToldOnce)
{
    writeFile(file, "level=3\n");
    loadSettings();
    settings.level = 1;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(withFullDisk([] {
        saveSettings();
        settings.speech = true;
        saveSettings();
    })) << "the child was told otherwise than once";
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(file), "level=3\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"settings.txt"}) << "a half-written file was left";
}

TEST_F(Settings, ALinkInTheFilesPlaceIsReplacedNeverWrittenThrough)
{
    writeFile(dir.path / "outside.txt", "the player's own\n");
    fs::create_directories(folder);
    fs::create_symlink(dir.path / "outside.txt", file);
    settings.lastMove = true;
    saveSettings();
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(readFile(dir.path / "outside.txt"), "the player's own\n");
    EXPECT_FALSE(fs::is_symlink(file));
    settings = {};
    loadSettings();
    EXPECT_TRUE(settings.lastMove);
}

// Where a change cannot be kept: the place as it was, told at the first change alone.
struct unsavedCase {
    const char* name;
    void (*make)(const fs::path& folder);
    std::string reason;
};
const unsavedCase unsavedCases[] = {
    {"AFolderInTheFilesPlace", [](const fs::path& f) { writeFile(f / "settings.txt" / "mine.txt", "kept\n"); },
     "那里有一个同名的文件夹"},
    {"ALinkInTheFoldersPlace", [](const fs::path& f) {
         fs::create_directories(f.parent_path() / "real");
         fs::create_directory_symlink("real", f);
     },
     "路径中有不能跟随的链接"},
    {"AFileInTheFoldersPlace", [](const fs::path& f) { writeFile(f, "mine\n"); }, "那里有一个同名的文件"},
};

class Unsaved : public Settings, public testing::WithParamInterface<unsavedCase> {};

TEST_P(Unsaved, LeavesThePlaceAsItWasAndIsToldOnce)
{
    GetParam().make(folder);
    testing::internal::CaptureStderr();
    for (int level = 1; level <= 3; ++level) {
        settings.level = level;
        saveSettings();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, std::vector<std::string>{unsaved(GetParam().reason)});
    EXPECT_FALSE(fs::exists(dir.path / "config" / "real" / "settings.txt")) << "written through the link";
    if (fs::is_directory(file)) {
        EXPECT_EQ(namesIn(file), std::vector<std::string>{"mine.txt"});
    }
    if (fs::is_regular_file(folder)) {
        EXPECT_EQ(readFile(folder), "mine\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, Unsaved, testing::ValuesIn(unsavedCases),
                         [](const testing::TestParamInfo<unsavedCase>& c) { return std::string(c.param.name); });

// Sets or clears a folder's immutable flag, as chattr +i does: nothing can be made, renamed or
// removed in it, whoever asks, root too. False where this user or this file system cannot.
bool setImmutable(const fs::path& at, bool on)
{
    const int fd = open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

// A folder nobody may write (a machine kept as its owner set it up): its settings still hold,
// and only a change says that it cannot be kept, once.
TEST_F(Settings, AReadOnlyFolderGivesItsSettingsAndTellsAtTheFirstChangeAlone)
{
    writeFile(file, "coordinates=1\n");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const bool writable = access(folder.c_str(), W_OK) == 0;  // root's powers
    if (writable && !setImmutable(folder, true)) {
        fs::permissions(folder, fs::perms::owner_all);
        GTEST_SKIP() << "root writes any folder, and may make none immutable here";
    }
    loadSettings();
    EXPECT_TRUE(settings.coordinates);
    EXPECT_TRUE(told.empty()) << "told before any change";
    testing::internal::CaptureStderr();
    settings.lastMove = true;
    saveSettings();
    settings.speech = true;
    saveSettings();
    testing::internal::GetCapturedStderr();
    if (writable)
        setImmutable(folder, false);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(told, std::vector<std::string>{unsaved("没有写入的权限")});
    EXPECT_EQ(readFile(file), "coordinates=1\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"settings.txt"});
}

TEST_F(Settings, NoFolderNamedKeepsNothingAndTellsAtTheFirstChange)
{
    settingsFolder.clear();
    loadSettings();
    EXPECT_EQ(settings, settingsT{});
    EXPECT_TRUE(told.empty());
    testing::internal::CaptureStderr();
    settings.speech = true;
    saveSettings();
    saveSettings();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, std::vector<std::string>{unsaved("文件或文件夹不存在")});
}

// Where the system keeps the file elsewhere too (a browser's storage): given each file written
// whole, and its refusal told once.
std::vector<fs::path> stored;
int storedAnswer;

TEST_F(Settings, EachFileWrittenGoesToTheSystemsStorageWhoseRefusalIsToldOnce)
{
    stored.clear();
    storedAnswer = 0;
    settingsStored = [](const fs::path& f) {
        stored.push_back(f);
        EXPECT_EQ(splitLines(readFile(f)).size(), 8u) << "given before it was whole";
        return storedAnswer;
    };
    saveSettings();
    EXPECT_EQ(stored, std::vector<fs::path>{file});
    storedAnswer = ENOSPC;
    testing::internal::CaptureStderr();
    saveSettings();
    saveSettings();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_EQ(told, std::vector<std::string>{unsaved("磁盘已满")});
}

// Two copies of the game changing their settings at once: the last whole file wins, and no
// file is ever a mix of the two or cut short.
TEST_F(Settings, TwoCopiesSavingAtOnceLeaveOneWholeFile)
{
    settings.level = 1;
    saveSettings();
    const std::string first = readFile(file);
    pid_t other = fork();
    if (other == 0) {
        settings = allOn;
        for (int n = 0; n < 100; ++n)
            saveSettings();
        _exit(told.empty() ? 0 : 1);
    }
    settings.level = 1;
    std::vector<std::string> seen;
    for (int n = 0; n < 100; ++n) {
        saveSettings();
        seen.push_back(readFile(file));
    }
    int status = -1;
    waitpid(other, &status, 0);
    EXPECT_EQ(status, 0) << "the other copy could not save";
    EXPECT_TRUE(told.empty());
    const std::string second = "# wuziqi settings: name=value, one a line; 0 off, 1 on; levels 0 to 4\n" + allOnText;
    seen.push_back(readFile(file));
    for (const std::string& text : seen)
        EXPECT_TRUE(text == first || text == second) << text;
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"settings.txt"});
}

}  // namespace
