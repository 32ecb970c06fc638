#include "core/reasons.h"

#include <cerrno>
#include <cstring>

namespace {
struct reason {
    int error;
    const char* text;
};
constexpr reason reasons[] = {
    {ENOSPC, "磁盘已满"},
#ifdef EDQUOT
    {EDQUOT, "磁盘配额已用完"},
#endif
    {EFBIG, "文件超出了允许的大小"},
    {EACCES, "没有写入的权限"},
    {EPERM, "没有写入的权限"},
    {EROFS, "磁盘只能读不能写"},
    {EEXIST, "那里已有一个同名的文件或链接"},
    {ENOTDIR, "那里有一个同名的文件"},
    {ENOTEMPTY, "那里有一个同名的文件夹"},
    {EISDIR, "那里有一个同名的文件夹"},
    {ELOOP, "路径中有不能跟随的链接"},
    {ENAMETOOLONG, "路径太长"},
    {ENOENT, "文件或文件夹不存在"},
    {ENXIO, "那里不是普通的文件"},
    {ENODEV, "那里不是普通的文件"},
    {EINVAL, "文件名无效"},
    {EIO, "磁盘读写出错"},
    {EBUSY, "文件正被其他程序占用"},
#ifdef ETXTBSY
    {ETXTBSY, "文件正被其他程序占用"},
#endif
    {EMFILE, "打开的文件太多"},
    {ENFILE, "打开的文件太多"},
    {ENOMEM, "内存不足"},
};
}  // namespace

std::string reasonText(int err)
{
    for (const reason& r : reasons)
        if (r.error == err)
            return r.text;
    return std::string("系统报告了错误：") + std::strerror(err);
}

std::string notReadable(const std::string& name)
{
    std::error_code error;
    using std::filesystem::file_type;
    switch (std::filesystem::status(std::u8string(name.begin(), name.end()), error).type()) {
    case file_type::directory: return name + " 是一个文件夹，不是棋谱";
    case file_type::fifo: return name + " 是一个命名管道，不是棋谱";
    case file_type::character:
    case file_type::block: return name + " 是一个设备，不是棋谱";
    case file_type::socket: return name + " 是一个套接字，不是棋谱";
    case file_type::regular: return "读不了 " + name;
    default: return "";  // nothing there, or nothing the system will say: the name may be a game's text
    }
}
