// A stand-in for Windows' uiautomationcore.dll, placed beside the game for a test: it records
// each notification the game raises (its processing and text) in uia-said.txt beside itself,
// and answers the window's WM_GETOBJECT as the real one does when no client is listening.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "record.h"

extern "C" {
__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(IUnknown* provider, int kind, int processing,
                                                               BSTR text, BSTR activity)
{
    if (!provider || !text)
        return E_INVALIDARG;
    (void)kind, (void)activity;
    // NotificationProcessing_MostRecent: a text the next may cut short.
    record(thisModule(), L"uia-said.txt", std::wstring(processing == 3 ? L"passing " : L"") + text);
    return S_OK;
}

__declspec(dllexport) LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM, IUnknown*) { return 0; }

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IUnknown** host)
{
    if (!host)
        return E_INVALIDARG;
    *host = nullptr;
    return window ? S_OK : E_INVALIDARG;
}
}
