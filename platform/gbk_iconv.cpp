// GBK texts turned to UTF-8 by iconv.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "platform/layer.h"

std::string layer::utf8(const char* gbk)
{
    // The screens' strings are compiled as GB18030, which agrees with GBK on every GBK character.
    static iconv_t convert = iconv_open("UTF-8", "GB18030");
    std::string out;
    size_t left = std::strlen(gbk);
    char* in = const_cast<char*>(gbk);
    char buffer[256];
    while (left > 0) {
        char* to = buffer;
        size_t room = sizeof buffer;
        size_t done = convert == iconv_t(-1) ? size_t(-1) : iconv(convert, &in, &left, &to, &room);
        out.append(buffer, to - buffer);
        if (done == size_t(-1) && errno != E2BIG) {
            out += '?';  // a byte that is no GB18030: show it as unknown and go on
            ++in;
            --left;
        }
    }
    return out;
}
