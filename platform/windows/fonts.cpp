// Chinese faces found in the Windows Fonts folder: the very face the screens ask for first, then
// the Chinese faces a Windows install may have, then the game's own font.
#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <map>
#include <vector>

#include "platform/system.h"

namespace {
struct candidate {
    const char* family;
    const char* file;
};

const std::vector<candidate> chinese = {
    {"Microsoft YaHei", "msyh.ttc"}, {"Microsoft YaHei", "msyh.ttf"}, {"DengXian", "Deng.ttf"},
    {"SimHei", "simhei.ttf"},        {"SimSun", "simsun.ttc"},        {"KaiTi", "simkai.ttf"},
};
const std::map<std::string, candidate> exact = {
    {"宋体", {"SimSun", "simsun.ttc"}},
    {"幼圆", {"YouYuan", "SIMYOU.TTF"}},
};

std::filesystem::path fontsfolder()
{
    PWSTR path = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &path) == S_OK)
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

std::string utf8path(const std::filesystem::path& p)
{
    std::u8string s = p.u8string();
    return {s.begin(), s.end()};
}
}  // namespace

std::vector<layer::facefile> layer::findfaces(const std::string& face)
{
    static const std::filesystem::path folder = fontsfolder();
    std::vector<candidate> order;
    if (auto known = exact.find(face); known != exact.end())
        order.push_back(known->second);
    order.insert(order.end(), chinese.begin(), chinese.end());
    std::error_code error;
    std::vector<facefile> found;
    for (const candidate& c : order)
        if (!folder.empty() && std::filesystem::is_regular_file(folder / c.file, error))
            found.push_back({c.family, utf8path(folder / c.file), 0});
    std::vector<facefile> own = ownfaces();
    found.insert(found.end(), own.begin(), own.end());
    return found;
}

void layer::closefaces() {}
