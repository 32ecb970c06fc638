#include "screens/keeping.h"

#include "core/keeper.h"
#include "platform/keeping.h"

void keepRecords()
{
    keepRecords({layer::holdRecords, layer::playerFolder, layer::nativeName, layer::notice});
}
