// Speech on Windows (system.h's speak and hush): UI Automation's notifications, which Narrator
// and NVDA speak, raised from the game's window; and SAPI's voice where there is no UI Automation
// to carry them, or no screen reader runs but the player has asked for speech (朗读). Nothing is
// said aloud to a player who asked for neither.
// Before windows.h, whose SRCCOPY macro would otherwise stand in for the layer's constant.
#include "platform/layer.h"
#include "platform/system.h"

#include <SDL_syswm.h>
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
#include <sapi.h>
#include <uiautomationcore.h>

#include <string>

namespace {
std::wstring wide(const std::string& text)
{
    std::wstring w(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), w.data(), int(w.size()));
    return w;
}

// UI Automation's functions, found at run time: Windows 10 1709 has the notification, older
// systems do not, and MinGW's import libraries have none of them.
// The declarations are the API's own (MinGW's uiautomationcoreapi.h does not compile as C++):
// UiaRootObjectId; NotificationKind_Other; NotificationProcessing_All and _MostRecent.
constexpr LONG rootObject = -25;
constexpr int kindOther = 4, processAll = 2, processMostRecent = 3;
template <class F>
bool find(HMODULE lib, F*& f, const char* name)
{
    f = reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(lib, name)));
    return f;
}
struct uia {
    LRESULT(WINAPI* answer)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
    HRESULT(WINAPI* host)(HWND, IRawElementProviderSimple**) = nullptr;
    HRESULT(WINAPI* raise)(IRawElementProviderSimple*, int, int, BSTR, BSTR) = nullptr;
    bool load()
    {
        HMODULE lib = LoadLibraryW(L"uiautomationcore.dll");
        return lib && find(lib, answer, "UiaReturnRawElementProvider") && find(lib, host, "UiaHostProviderFromHwnd") &&
               find(lib, raise, "UiaRaiseNotificationEvent");
    }
} automation;
bool automationLoaded, automationThere;

// The game's window as UI Automation sees it: the window itself (its host provider gives its
// name and place), from which the notifications come.
class windowElement final : public IRawElementProviderSimple {
    LONG refs = 1;

public:
    HWND window = nullptr;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (id == __uuidof(IUnknown) || id == __uuidof(IRawElementProviderSimple)) {
            *out = static_cast<IRawElementProviderSimple*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&refs);
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override
    {
        *options = ProviderOptions(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override
    {
        *pattern = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* value) override
    {
        value->vt = VT_EMPTY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override
    {
        *host = nullptr;
        return window ? automation.host(window, host) : S_OK;
    }
};
windowElement* element;  // while the window lives
WNDPROC sdlProc;         // SDL's own handling of the window's messages

// The window answers UI Automation's question for it; SDL handles everything else.
LRESULT CALLBACK answer(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_GETOBJECT && LONG(l) == rootObject && element)
        return automation.answer(window, w, l, element);
    if (message == WM_DESTROY && element) {
        automation.answer(window, 0, 0, nullptr);  // UI Automation lets go of the element
        element->window = nullptr;
        element->Release();
        element = nullptr;
    }
    return CallWindowProcW(sdlProc, window, message, w, l);
}

HWND gameHwnd()
{
    SDL_Window* window = layer::gameWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return nullptr;
    return info.info.win.window;
}

// The window's element, made with the first text: true when a notification can be raised.
bool notifier()
{
    if (!automationLoaded) {
        automationLoaded = true;
        automationThere = automation.load();
    }
    if (!automationThere)
        return false;
    if (element)
        return true;
    HWND window = gameHwnd();
    if (!window)
        return false;
    element = new windowElement;
    element->window = window;
    sdlProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(answer)));
    return true;
}

bool notify(const std::wstring& text, bool passing)
{
    if (!notifier())
        return false;
    BSTR said = SysAllocStringLen(text.data(), UINT(text.size()));
    BSTR activity = SysAllocString(passing ? L"gomoku.move" : L"gomoku");
    // A passing text gives way to the newest of its kind; any other is said whole, in turn.
    const HRESULT r = automation.raise(element, kindOther, passing ? processMostRecent : processAll, said, activity);
    SysFreeString(said);
    SysFreeString(activity);
    return SUCCEEDED(r);
}

// SAPI's voice, made the first time it is wanted.
ISpVoice* voice;
bool voiceTried, lastPassing;
const CLSID spVoice = {0x96749377, 0x3391, 0x11d2, {0x9e, 0xe3, 0x00, 0xc0, 0x4f, 0x79, 0x73, 0x96}};

ISpVoice* sapi()
{
    if (!voiceTried) {
        voiceTried = true;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // a thread SDL has joined already says so, and stays
        if (FAILED(CoCreateInstance(spVoice, nullptr, CLSCTX_ALL, __uuidof(ISpVoice), reinterpret_cast<void**>(&voice))))
            voice = nullptr;
    }
    return voice;
}

bool screenReader()
{
    BOOL on = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
}
}  // namespace

void layer::speak(const std::string& text, bool passing)
{
    // Raised whenever UI Automation is there: only its clients (screen readers) hear it.
    const std::wstring w = wide(text);
    const bool notified = notify(w, passing);
    const bool reader = screenReader();
    if (!(reader || layer::speechAsked()) || (notified && reader))
        return;
    if (ISpVoice* v = sapi()) {
        // The text after a passing one cuts it short; any other waits for what is being said.
        v->Speak(w.c_str(), SPF_ASYNC | SPF_IS_NOT_XML | (lastPassing ? SPF_PURGEBEFORESPEAK : 0), nullptr);
        lastPassing = passing;
    }
}

// A new screen: the voice stops what it was saying of the screen before. A screen reader's own
// speech is its own.
void layer::hush()
{
    if (voice)
        voice->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
    lastPassing = false;
}
