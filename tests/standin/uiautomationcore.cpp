// A stand-in for Windows' uiautomationcore.dll, placed beside the game for a test: it records
// each notification the game raises (its processing and text) in uia-said.txt beside itself,
// and each element the window hands over for WM_GETOBJECT (its options, as UI Automation asks
// them) or takes back.
#include <windows.h>
#include <oleauto.h>
#include <uiautomationcore.h>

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

__declspec(dllexport) LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM, IRawElementProviderSimple* element)
{
    if (!element) {
        record(thisModule(), L"uia-said.txt", L"element taken back");
        return 0;
    }
    ProviderOptions options{};
    IRawElementProviderSimple* host = nullptr;
    const bool asked = SUCCEEDED(element->get_ProviderOptions(&options)) && SUCCEEDED(element->get_HostRawElementProvider(&host));
    if (host)
        host->Release();
    record(thisModule(), L"uia-said.txt",
           asked ? L"element options " + std::to_wstring(int(options)) : std::wstring(L"element unanswered"));
    return 1;
}

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IUnknown** host)
{
    if (!host)
        return E_INVALIDARG;
    *host = nullptr;
    return window ? S_OK : E_INVALIDARG;
}
}
