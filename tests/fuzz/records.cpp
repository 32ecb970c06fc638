// Feeds arbitrary bytes to the record reader: it must end, touch nothing but the board and the
// label table, read no more than a record can hold, and never read or write out of bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/records.h"
#include "core/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clearstate();
    clearnum();
    FILE* fp = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!fp)
        return 0;
    readRecord(fp);
    const long read = std::ftell(fp);
    std::fclose(fp);
    if (read > recordBytes)
        std::abort();
    for (auto& column : chessBord)
        for (int cell : column)
            if (cell < 0 || cell > 2)
                std::abort();
    for (int n = 0; n < 2047; ++n)
        if (num[n].lon != 0 && (num[n].data != n || (num[n].lon - 65) % 25 != 0 || num[n].lat < 65))
            std::abort();
    return 0;
}
