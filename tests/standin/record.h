// What the stand-ins share: each call they take appended as a UTF-8 line to a file beside the
// stand-in's own DLL, named for it, where the test reads it.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

inline void record(HMODULE self, const wchar_t* file, const std::wstring& line)
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(self, path, MAX_PATH);
    if (n == 0 || n == MAX_PATH)
        return;
    std::wstring at(path, n);
    at = at.substr(0, at.find_last_of(L'\\') + 1) + file;
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), bytes.data(), int(bytes.size()), nullptr, nullptr);
    bytes += '\n';
    if (FILE* f = _wfopen(at.c_str(), L"ab")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// The module that holds the code calling this.
inline HMODULE thisModule()
{
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&thisModule), &self);
    return self;
}
