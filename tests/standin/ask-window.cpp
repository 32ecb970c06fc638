// What a screen reader does first with the game's window: asks it for its UI Automation element
// (WM_GETOBJECT for UiaRootObjectId). Prints the window's answer; status 1 without a window.
#include <windows.h>

#include <cstdio>

int main()
{
    HWND window = FindWindowW(nullptr, L"\u4e94\u5b50\u68cb");  // 五子棋
    if (!window)
        return 1;
    constexpr LPARAM rootObject = -25;
    std::printf("%lld\n", static_cast<long long>(SendMessageW(window, WM_GETOBJECT, 0, rootObject)));
    return 0;
}
