// The memory the test program holds in its pages now, by the system's own count (tests/linux/ and
// tests/windows/screens_memory.cpp).
#pragma once

long residentBytes();
