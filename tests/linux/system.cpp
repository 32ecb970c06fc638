#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "system.h"

long residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

const bool namedPipes = true;
bool makePipe(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

const bool clipboardOfItsOwn = true;
