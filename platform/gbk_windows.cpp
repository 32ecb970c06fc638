// GBK texts turned to UTF-8 by Windows itself, through its code page 936.
// Before windows.h, whose SRCCOPY macro would otherwise stand in for the layer's constant.
#include "platform/layer.h"

#include <windows.h>

#include <cstring>

std::string layer::utf8(const char* gbk)
{
    int n = int(std::strlen(gbk));
    if (n == 0)
        return {};
    // Bytes that are no GBK come out as Windows' mark for an unknown character.
    std::wstring wide(MultiByteToWideChar(936, 0, gbk, n, nullptr, 0), L'\0');
    MultiByteToWideChar(936, 0, gbk, n, wide.data(), int(wide.size()));
    std::string out(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), int(out.size()), nullptr, nullptr);
    return out;
}
