// Speech on Linux (system.h's speak and hush): speech-dispatcher, the service Orca itself speaks
// through, while a screen reader is on or the player has asked for speech (朗读), and never
// otherwise. Both libraries are loaded when first needed: a system without them plays silent.
//
// Everything that may wait (starting speech-dispatcher, asking the session bus) happens on a
// thread of its own, so that no frame of the game ever waits for speech.
#include <SDL.h>
#include <dbus/dbus.h>
#include <dirent.h>
#include <dlfcn.h>
#include <speech-dispatcher/libspeechd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/layer.h"
#include "platform/system.h"

namespace {
using clock = std::chrono::steady_clock;
// After a library, the service or the bus fails, it is not asked again for this long: a game with
// no speech-dispatcher tries once in a while, not at every move.
constexpr auto retry = std::chrono::seconds(30);
// A screen reader's state is asked again after this long: Orca may start after the game.
constexpr auto readerKept = std::chrono::seconds(2);
// The longest the bus may take to answer.
constexpr int busWait = 500;  // ms

template <class F>
bool find(void* lib, F*& f, const char* name)
{
    f = lib ? reinterpret_cast<F*>(dlsym(lib, name)) : nullptr;
    return f;
}

// libspeechd's few functions.
struct speechd {
    decltype(&spd_open) open;
    decltype(&spd_say) say;
    decltype(&spd_cancel) cancel;
    decltype(&spd_set_language) language;
    decltype(&spd_close) close;
    bool load()
    {
        void* lib = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
        return find(lib, open, "spd_open") && find(lib, say, "spd_say") && find(lib, cancel, "spd_cancel") &&
               find(lib, language, "spd_set_language") && find(lib, close, "spd_close");
    }
};

// libdbus's, for one property of the session bus.
struct dbus {
    decltype(&dbus_error_init) errorInit;
    decltype(&dbus_error_free) errorFree;
    decltype(&dbus_connection_open_private) openPrivate;
    decltype(&dbus_bus_register) registered;
    decltype(&dbus_connection_set_exit_on_disconnect) exitOnDisconnect;
    decltype(&dbus_connection_close) closeConnection;
    decltype(&dbus_connection_unref) unrefConnection;
    decltype(&dbus_message_new_method_call) call;
    decltype(&dbus_message_set_auto_start) autoStart;
    decltype(&dbus_message_append_args) append;
    decltype(&dbus_connection_send_with_reply_and_block) send;
    decltype(&dbus_message_iter_init) iterInit;
    decltype(&dbus_message_iter_get_arg_type) argType;
    decltype(&dbus_message_iter_recurse) recurse;
    decltype(&dbus_message_iter_get_basic) basic;
    decltype(&dbus_message_unref) unrefMessage;
    bool load()
    {
        void* lib = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
        return find(lib, errorInit, "dbus_error_init") && find(lib, errorFree, "dbus_error_free") &&
               find(lib, openPrivate, "dbus_connection_open_private") && find(lib, registered, "dbus_bus_register") &&
               find(lib, exitOnDisconnect, "dbus_connection_set_exit_on_disconnect") &&
               find(lib, closeConnection, "dbus_connection_close") &&
               find(lib, unrefConnection, "dbus_connection_unref") && find(lib, call, "dbus_message_new_method_call") &&
               find(lib, autoStart, "dbus_message_set_auto_start") && find(lib, append, "dbus_message_append_args") &&
               find(lib, send, "dbus_connection_send_with_reply_and_block") &&
               find(lib, iterInit, "dbus_message_iter_init") && find(lib, argType, "dbus_message_iter_get_arg_type") &&
               find(lib, recurse, "dbus_message_iter_recurse") && find(lib, basic, "dbus_message_iter_get_basic") &&
               find(lib, unrefMessage, "dbus_message_unref");
    }
};

// The session bus as the player's desktop names it. No address: no bus, and none is started for
// the game (libdbus's own search would launch one on X).
std::string busAddress()
{
    if (const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS"); named && *named)
        return named;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    struct stat s;
    if (run && *run == '/' && stat((std::string(run) + "/bus").c_str(), &s) == 0 && S_ISSOCK(s.st_mode))
        return "unix:path=" + std::string(run) + "/bus";
    return {};
}

// The value of a variable in a process's environment (/proc/PID/environ: NAME=value, each
// ended by a NUL); empty when it has none.
std::string variable(const std::string& environ, const std::string& name)
{
    std::ifstream in(environ, std::ios::binary);
    for (std::string entry; std::getline(in, entry, '\0');)
        if (entry.starts_with(name + "="))
            return entry.substr(name.size() + 1);
    return {};
}

// Orca running for this user on the game's display. The desktop's screen reader switch (GNOME's)
// sets AT-SPI's ScreenReaderEnabled and starts Orca; Orca started any other way (a terminal,
// another desktop's autostart) sets only IsEnabled, which any assistive tool sets, and a sighted
// player's may. An Orca on another display reads other windows.
bool orcaRuns()
{
    std::string ours[2];
    const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 2; ++i)
        if (const char* v = std::getenv(names[i]))
            ours[i] = v;
    if (ours[0].empty() && ours[1].empty())
        return false;
    DIR* procs = opendir("/proc");
    if (!procs)
        return false;
    bool found = false;
    for (dirent* e = readdir(procs); e && !found; e = readdir(procs)) {
        if (e->d_name[0] < '1' || e->d_name[0] > '9')
            continue;
        const std::string folder = std::string("/proc/") + e->d_name;
        struct stat s;
        std::string name;
        if (stat(folder.c_str(), &s) != 0 || s.st_uid != getuid())
            continue;
        std::ifstream comm(folder + "/comm");
        if (!std::getline(comm, name) || name != "orca")
            continue;
        for (int i = 0; i < 2; ++i)
            found = found || (!ours[i].empty() && variable(folder + "/environ", names[i]) == ours[i]);
    }
    closedir(procs);
    return found;
}

// Whether a screen reader is on: AT-SPI's ScreenReaderEnabled, or Orca on the display. The bus is asked
// without starting AT-SPI's where it is not running: the game only looks.
class readerState {
    dbus d{};
    bool loaded = false;
    DBusConnection* bus = nullptr;
    clock::time_point failed{}, asked{};
    bool on = false, everFailed = false, everAsked = false;

    void drop()
    {
        if (bus) {
            d.closeConnection(bus);
            d.unrefConnection(bus);
            bus = nullptr;
        }
        failed = clock::now();
        everFailed = true;
    }
    bool connect()
    {
        if (bus)
            return true;
        if (everFailed && clock::now() - failed < retry)
            return false;
        if (!loaded && !(loaded = d.load())) {
            failed = clock::now(), everFailed = true;
            return false;
        }
        const std::string address = busAddress();
        DBusError e;
        d.errorInit(&e);
        bus = address.empty() ? nullptr : d.openPrivate(address.c_str(), &e);
        if (bus) {
            // A bus that goes away takes the game's speech with it, never the game.
            d.exitOnDisconnect(bus, false);
            if (!d.registered(bus, &e))
                drop();
        } else {
            failed = clock::now(), everFailed = true;
        }
        d.errorFree(&e);
        return bus;
    }
    bool read()
    {
        DBusMessage* m = d.call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get");
        if (!m)
            return false;
        const char* face = "org.a11y.Status";
        const char* name = "ScreenReaderEnabled";
        d.autoStart(m, false);
        d.append(m, DBUS_TYPE_STRING, &face, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
        DBusError e;
        d.errorInit(&e);
        DBusMessage* reply = d.send(bus, m, busWait, &e);
        d.unrefMessage(m);
        bool value = false;
        if (reply) {
            DBusMessageIter it, inside;
            if (d.iterInit(reply, &it) && d.argType(&it) == DBUS_TYPE_VARIANT) {
                d.recurse(&it, &inside);
                if (d.argType(&inside) == DBUS_TYPE_BOOLEAN) {
                    dbus_bool_t b = false;
                    d.basic(&inside, &b);
                    value = b;
                }
            }
            d.unrefMessage(reply);
        } else if (!(e.name && std::string(e.name) == DBUS_ERROR_SERVICE_UNKNOWN)) {
            // No AT-SPI bus running is an answer (no screen reader); anything else is the
            // connection's failure.
            drop();
        }
        d.errorFree(&e);
        return value;
    }

public:
    bool enabled()
    {
        if (everAsked && clock::now() - asked < readerKept)
            return on;
        on = (connect() && read()) || orcaRuns();
        asked = clock::now();
        everAsked = true;
        return on;
    }
};

// The connection to speech-dispatcher, made on the first text that is to be said.
class speaker {
    speechd s{};
    bool loaded = false;
    SPDConnection* c = nullptr;
    clock::time_point failed{};
    bool everFailed = false;

    bool connect()
    {
        if (c)
            return true;
        if (everFailed && clock::now() - failed < retry)
            return false;
        if (loaded || (loaded = s.load()))
            c = s.open("gomoku", "main", nullptr, SPD_MODE_SINGLE);  // starts the service when it is not running
        if (!c) {
            failed = clock::now(), everFailed = true;
            return false;
        }
        s.language(c, "zh");  // the game's texts are Chinese, whatever the desktop's language
        return true;
    }
    void drop()
    {
        s.close(c);
        c = nullptr;
    }

public:
    // A whole text waits for what is being said (SPD_MESSAGE); a passing one is cut short by the
    // next text (SPD_TEXT).
    void say(const std::string& text, bool passing)
    {
        const SPDPriority priority = passing ? SPD_TEXT : SPD_MESSAGE;
        if (!connect())
            return;
        if (s.say(c, priority, text.c_str()) >= 0)
            return;
        // The service went away (it ends when idle): a new one once, then a pause.
        drop();
        if (connect() && s.say(c, priority, text.c_str()) < 0) {
            drop();
            failed = clock::now(), everFailed = true;
        }
    }
    // Only the game's own texts: a screen reader's speech goes on.
    void cancel()
    {
        if (c && s.cancel(c) < 0)
            drop();
    }
};

struct utterance {
    std::string text;  // empty: hush
    bool passing, asked;
};

// The texts handed over by the game's thread, said in order by the voice's own.
struct voice {
    std::mutex m;
    std::condition_variable changed;
    std::deque<utterance> waiting;
    bool busy = false;
    readerState reader;
    speaker out;

    void run()
    {
        std::unique_lock lock(m);
        for (;;) {
            changed.wait(lock, [&] { return !waiting.empty(); });
            utterance u = std::move(waiting.front());
            waiting.pop_front();
            busy = true;
            lock.unlock();
            if (u.text.empty())
                out.cancel();
            else if (u.asked || reader.enabled())
                out.say(u.text, u.passing);
            lock.lock();
            busy = false;
            changed.notify_all();
        }
    }
    void add(utterance u)
    {
        std::lock_guard lock(m);
        // A hush drops what the screen before still had to say; a passing text, what follows it.
        if (u.text.empty())
            waiting.clear();
        else if (!waiting.empty() && waiting.back().passing)
            waiting.pop_back();
        waiting.push_back(std::move(u));
        changed.notify_all();
    }
    // The game's last words (游戏已结束 as it closes) reach the service before the game ends.
    void finish()
    {
        std::unique_lock lock(m);
        changed.wait_for(lock, std::chrono::seconds(1), [&] { return waiting.empty() && !busy; });
    }
};

// Made with the first text; never destroyed, since its thread may be in a call at the game's end.
voice* theVoice = nullptr;
}  // namespace

void layer::speak(const std::string& text, bool passing)
{
    // A window on no display anyone reaches (SDL's dummy driver: the tests' headless runs) has
    // nobody to speak to, and leaves the machine's speech alone.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (text.empty() || !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)
        return;
    if (!theVoice) {
        theVoice = new voice;
        std::thread([v = theVoice] { v->run(); }).detach();
        std::atexit([] { theVoice->finish(); });
    }
    theVoice->add({text, passing, layer::speechAsked()});
}

// Before anything was said there is nothing to hush.
void layer::hush()
{
    if (theVoice)
        theVoice->add({"", false, false});
}
