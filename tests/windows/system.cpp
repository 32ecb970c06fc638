#include <windows.h>
#include <psapi.h>

#include "system.h"

long residentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return long(counters.WorkingSetSize);
}

const bool namedPipes = false;
bool makePipe(const std::string&) { return false; }

const bool clipboardOfItsOwn = false;
