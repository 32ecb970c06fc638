#include "chooser/table.h"
#include "core/state.h"
#include "platform/platform.h"
#include "screens/keeping.h"
#include "screens/title.h"

int main()
{
    enterDataFolder();
    keepRecords();
    clearnum();
    clearai();
    page();
    return 0;
}
