#include "core/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/files.h"
#include "core/reasons.h"

settingsT settings;
std::filesystem::path settingsFolder;
void (*settingsTell)(const std::string& text);
int (*settingsStored)(const std::filesystem::path& file);

namespace {
constexpr char fileName[] = "settings.txt";

// Each setting by its name in the file, and the values it takes.
struct field {
    const char* name;
    bool settingsT::* flag;
    int settingsT::* level;
};
constexpr field fields[] = {
    {"lastMove", &settingsT::lastMove, nullptr},   {"coordinates", &settingsT::coordinates, nullptr},
    {"moveNumbers", &settingsT::moveNumbers, nullptr}, {"speech", &settingsT::speech, nullptr},
    {"level", nullptr, &settingsT::level},         {"blackLevel", nullptr, &settingsT::blackLevel},
    {"whiteLevel", nullptr, &settingsT::whiteLevel},
};

// The lines of a newer game's settings, kept for the next write.
std::vector<std::string> others;
bool saveTold;  // a change that cannot be kept is told once a run

std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void tell(const std::string& text)
{
    if (settingsTell)
        settingsTell(text);
}

std::string trimmed(const std::string& text)
{
    const size_t from = text.find_first_not_of(" \t"), to = text.find_last_not_of(" \t");
    return from == std::string::npos ? "" : text.substr(from, to - from + 1);
}

// A name a person or a newer game may give: letters, digits and "_.-".
bool plainName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
              c == '-'))
            return false;
    return true;
}

// A value holds no control character: a NUL or an escape is no setting's.
bool plainValue(const std::string& value)
{
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

// Sets one setting from its value; false when the value is out of its range (the setting keeps its
// default).
bool setField(settingsT& to, const field& f, const std::string& value)
{
    const int top = f.flag ? 1 : topLevel;
    if (value.size() != 1 || value[0] < '0' || value[0] > '0' + top)
        return false;
    if (f.flag)
        to.*f.flag = value[0] == '1';
    else
        to.*f.level = value[0] - '0';
    return true;
}

enum class reading { sound, outOfRange, nonsense };

// The settings of a file's text, from the defaults; `kept` gets the lines of names it does not know.
reading readText(std::string text, settingsT& to, std::vector<std::string>& kept)
{
    to = {};
    kept.clear();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);  // Notepad's mark of UTF-8
    reading result = reading::sound;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            return reading::nonsense;
        const std::string name = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
        if (!plainName(name) || !plainValue(value))
            return reading::nonsense;
        const field* known = nullptr;
        for (const field& f : fields)
            if (name == f.name)
                known = &f;
        if (!known)
            kept.push_back(name + "=" + value);
        else if (!setField(to, *known, value)) {
            setField(to, *known, "0");  // the default, also over the value of the name given before
            result = reading::outOfRange;
        }
    }
    return result;
}

// The whole file as this game writes it.
std::string fileText()
{
    std::string text = "# wuziqi settings: name=value, one a line; 0 off, 1 on; levels 0 to " +
                       std::to_string(topLevel) + "\n";
    for (const field& f : fields)
        text += std::string(f.name) + "=" + std::to_string(f.flag ? int(settings.*f.flag) : settings.*f.level) + "\n";
    for (const std::string& line : others)
        text += line + "\n";
    return text;
}

// A fault in reading, said on standard error and in the game's box.
void readFault(const std::string& why, const std::string& text)
{
    std::fprintf(stderr, "gomoku: the settings in %s %s\n", utf8(settingsFolder / fileName).c_str(), why.c_str());
    std::fflush(stderr);
    tell(text);
}

// The defaults in place of the file's settings, and why.
void unread(const std::string& why, const std::string& reason)
{
    readFault(why + "; the game starts with its defaults",
              reason.empty() ? "设定文件有误，这次不用其中的设定。" : "设定文件读不了（" + reason + "），这次不用其中的设定。");
}

// The reason a file cannot be read, in the player's words.
std::string readReason(int error)
{
    // reasonText's words for these speak of writing.
    return error == EACCES || error == EPERM ? "没有读的权限" : reasonText(error);
}

// Writes the new file beside the old one and puts it in the old one's place: 0, or why not.
int writeFile(const std::string& text)
{
    if (settingsFolder.empty())
        return ENOENT;
    modeFolder folder;
    if (const int error = reachSettings(settingsFolder, true, folder))
        return error;
    const std::string fresh = ownName(".settings.txt");
    removeName(folder, fresh.c_str());  // an earlier run's, cut short under the same number
    FILE* fp = createNew(folder, fresh.c_str());
    if (!fp)
        return errno;
    int error = 0;
    errno = 0;  // the look for an earlier run's file has left its ENOENT
    if (std::fputs(text.c_str(), fp) < 0 || std::fflush(fp) != 0 || !syncFile(fp))
        error = errno ? errno : EIO;
    if (std::fclose(fp) != 0 && error == 0)
        error = errno ? errno : EIO;
    if (error == 0 && (error = renameName(folder, fresh.c_str(), fileName)) != 0 && isFolder(folder, fileName))
        error = EISDIR;  // Windows says only that it may not be replaced
    if (error != 0) {
        removeName(folder, fresh.c_str());
        return error;
    }
    return settingsStored ? settingsStored(settingsFolder / fileName) : 0;
}
}  // namespace

void loadSettings()
{
    settings = {};
    others.clear();
    saveTold = false;
    modeFolder folder;
    if (settingsFolder.empty())
        return;
    if (const int error = reachSettings(settingsFolder, false, folder)) {
        if (error != ENOENT)
            unread("cannot be reached (" + std::string(std::strerror(error)) + ")", readReason(error));
        return;
    }
    FILE* fp = openRead(folder, fileName);
    if (!fp) {
        int error = errno;
        if (error == ENOENT)
            return;
        if (isFolder(folder, fileName))
            error = EISDIR;  // Windows says only that it may not be opened
        unread("cannot be read (" + std::string(std::strerror(error)) + ")", readReason(error));
        return;
    }
    // One byte past the most a settings file holds tells a larger file, without reading it all.
    std::string text(settingsBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), fp));
    const bool failed = std::ferror(fp);
    std::fclose(fp);
    if (failed) {
        unread("cannot be read", readReason(EIO));
        return;
    }
    if (text.size() > size_t(settingsBytes)) {
        unread("are larger than " + std::to_string(settingsBytes) + " bytes", "");
        return;
    }
    settingsT found;
    std::vector<std::string> kept;
    switch (readText(text, found, kept)) {
    case reading::nonsense:
        unread("are not a settings file", "");
        return;
    case reading::outOfRange:
        readFault("hold a value out of its range: that setting has its default", "设定文件有误，其中有的设定这次不用。");
        [[fallthrough]];
    case reading::sound:
        settings = found;
        others = kept;
    }
}

void saveSettings()
{
    const int error = writeFile(fileText());
    if (error == 0 || saveTold)
        return;
    saveTold = true;
    std::fprintf(stderr, "gomoku: cannot keep the settings in %s: %s\n", utf8(settingsFolder / fileName).c_str(),
                 std::strerror(error));
    std::fflush(stderr);
    tell("设定无法保存（" + reasonText(error) + "），改过的设定只在这次有效。");
}
