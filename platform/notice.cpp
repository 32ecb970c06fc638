// A message to the person in a box of its own, for what the screens have no place for.
#include "platform/layer.h"
#include "platform/system.h"

void layer::notice(const std::string& text)
{
    if (!watch || !watch->noticed(text))
        showNotice(text);
}
