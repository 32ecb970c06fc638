#include "chooser/table.h"
#include "core/state.h"
#include "screens/title.h"

int main()
{
    clearnum();
    clearai();
    page();
    return 0;
}
