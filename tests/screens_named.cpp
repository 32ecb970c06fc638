// A name the player gives for a game (the command line, a dropped file) that is there but is no
// file: the box says what stands there, and a named pipe never holds the game up.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "screens/travel.h"
#include "screens_fixture.h"

namespace {

struct namedCase {
    const char* name;
    std::string (*make)();  // makes the thing, and gives the name the player gives
    const char* said;       // after the name, in the box
    bool dropped;           // else named on the command line
};
void PrintTo(const namedCase& c, std::ostream* os) { *os << c.name; }

class NamedThing : public ScreenTest, public testing::WithParamInterface<namedCase> {
protected:
    std::vector<std::string> notices;
    void SetUp() override
    {
        ScreenTest::SetUp();
        probeNotices([this](const std::string& text) { notices.push_back(text); });
    }
    void TearDown() override
    {
        probeNotices({});
        ScreenTest::TearDown();
    }
};

TEST_P(NamedThing, IsSaidAsWhatItIs)
{
    const std::string name = GetParam().make();
    if (!GetParam().dropped)
        openGame(name);
    run(nullptr, [&](int f) {
        if (f == 1 && GetParam().dropped) {
            SDL_Event e{};
            e.type = SDL_DROPFILE;
            e.drop.file = SDL_strdup(name.c_str());
            SDL_PushEvent(&e);
        }
        return f < 6;
    });
    EXPECT_EQ(notices, std::vector<std::string>{"打不开这个棋局：" + name + GetParam().said + "。"});
    EXPECT_FALSE(gameWaiting());
}

std::string folder()
{
    std::filesystem::create_directories("games/kept.txt");
    return "games/kept.txt";
}

INSTANTIATE_TEST_SUITE_P(
    Named, NamedThing,
    testing::Values(namedCase{"Folder", folder, " 是一个文件夹，不是棋谱", false},
                    namedCase{"DroppedFolder", folder, " 是一个文件夹，不是棋谱", true},
#ifndef _WIN32
                    namedCase{"NamedPipe",
                              [] {
                                  mkfifo("game.psq", 0600);
                                  return std::string("game.psq");
                              },
                              " 是一个命名管道，不是棋谱", false},
                    namedCase{"DroppedNamedPipe",
                              [] {
                                  mkfifo("game.psq", 0600);
                                  return std::string("game.psq");
                              },
                              " 是一个命名管道，不是棋谱", true},
                    namedCase{"Device", [] { return std::string("/dev/null"); }, " 是一个设备，不是棋谱", false},
                    namedCase{"DroppedDevice", [] { return std::string("/dev/zero"); }, " 是一个设备，不是棋谱", true},
#endif
                    namedCase{"FolderOfItsOwn", [] { return std::string("image"); }, " 是一个文件夹，不是棋谱", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
