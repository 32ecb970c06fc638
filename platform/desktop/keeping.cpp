// A record file on a desktop is on the disk once the game has written it: nothing more to store.
#include "platform/keeping.h"

void layer::storeRecords(const std::vector<std::filesystem::path>&) {}
