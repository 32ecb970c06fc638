// Small helpers shared by the tests.
#pragma once
#include <string_view>

#include "core/state.h"

// Sets chessBord from a picture of 15 lines of 15 cells, line = y, character = x:
// '.' empty, 'X' black, 'O' white. Line breaks and spaces are skipped.
inline void setBoard(std::string_view picture)
{
    int i = 0;
    for (char c : picture) {
        if (c == '\n' || c == ' ')
            continue;
        if (i == 225)
            break;
        chessBord[i % 15][i / 15] = c == 'X' ? 2 : c == 'O' ? 1 : 0;
        ++i;
    }
}

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Runs a test in a fresh working directory, so record files never touch the repository's txt/.
// A test process that ends through exit (a death test's child, which runs the fixture anew)
// skips the destructor: the folders that process made are removed as it ends.
struct tempdir {
    std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::path path;
    tempdir()
    {
        std::random_device draw;  // a name no other test holds: create_directory says it was new
        do
            path = std::filesystem::temp_directory_path() / ("gomoku-" + std::to_string(draw()));
        while (!std::filesystem::create_directory(path));
        std::filesystem::current_path(path);
        left().push_back({path, getpid()});
        static const bool once = (std::atexit(removeLeft), true);  // after the list: it runs first
        (void)once;
    }
    ~tempdir()
    {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(path);
        std::erase_if(left(), [&](const auto& l) { return l.first == path; });
    }
    tempdir(const tempdir&) = delete;
    tempdir& operator=(const tempdir&) = delete;

private:
    // A forked child shares its parent's folders and leaves them to it.
    static std::vector<std::pair<std::filesystem::path, int>>& left()
    {
        static std::vector<std::pair<std::filesystem::path, int>> folders;
        return folders;
    }
    static void removeLeft()
    {
        std::error_code ignored;
        for (const auto& [path, maker] : left())
            if (maker == getpid())
                std::filesystem::remove_all(path, ignored);
    }
};

// As text, the way the game writes its records: on Windows the lines end in CR LF on disk.
inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
