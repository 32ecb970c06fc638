// A running brain program, talked to through its standard input and output as a manager would.
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

// The brain programs that speak the protocol: the game's own player and the engine's.
struct brainProgram {
    const char* name;
    const char* path;
};
inline const brainProgram brainPrograms[] = {{"Gomoku", PBRAIN_PATH}, {"Wuziqi", WUZIQI_PATH}};
inline void PrintTo(const brainProgram& b, std::ostream* out) { *out << b.name; }

struct brainProcess {
    pid_t pid = -1;
    int in = -1;   // the brain's standard input
    int out = -1;  // the brain's standard output
    std::string pending;

    explicit brainProcess(const char* path = PBRAIN_PATH)
    {
        signal(SIGPIPE, SIG_IGN);  // a brain that ended early must fail a check, not kill the test
        int toBrain[2], fromBrain[2];
        if (pipe(toBrain) != 0 || pipe(fromBrain) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(toBrain[0], 0);
            dup2(fromBrain[1], 1);
            close(toBrain[0]), close(toBrain[1]), close(fromBrain[0]), close(fromBrain[1]);
            execl(path, path, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toBrain[0]);
        close(fromBrain[1]);
        in = toBrain[1];
        out = fromBrain[0];
    }

    ~brainProcess()
    {
        closeInput();
        if (out >= 0)
            close(out);
        exitStatus();
        if (pid > 0) {  // still running: it is ours to stop
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    bool send(const std::string& text) { return send(text.data(), text.size()); }
    bool send(const char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = write(in, data, size);
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    void closeInput()
    {
        if (in >= 0)
            close(in);
        in = -1;
    }

    // The next line the brain wrote, without its line end; nullopt at end of output or when the
    // brain stays silent for `patience`.
    std::optional<std::string> line(std::chrono::milliseconds patience = std::chrono::seconds(10))
    {
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (true) {
            if (size_t end = pending.find('\n'); end != std::string::npos) {
                std::string text = pending.substr(0, end);
                pending.erase(0, end + 1);
                return text;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{out, POLLIN, 0};
            if (left.count() <= 0)
                return std::nullopt;
            // A poll may end before its time (a signal, or a wall clock sped up for a test run,
            // which shortens every timeout): the deadline above is the one that counts.
            if (poll(&p, 1, int(left.count()) + 1) <= 0)
                continue;
            char buffer[4096];
            ssize_t n = read(out, buffer, sizeof buffer);
            if (n <= 0)
                return std::nullopt;
            pending.append(buffer, size_t(n));
        }
    }

    // The exit status once the brain has ended, waiting up to `patience`; nullopt while it runs
    // or when it was killed by a signal.
    std::optional<int> exitStatus(std::chrono::milliseconds patience = std::chrono::milliseconds(0))
    {
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (pid > 0) {
            int status = 0;
            rusage usage{};
            if (wait4(pid, &status, WNOHANG, &usage) == pid) {
                pid = -1;
                peakKiB = usage.ru_maxrss;
                ended = WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ended;
    }

    // The brain's peak resident memory in KiB, known once it has ended.
    long peakKiB = 0;

private:
    std::optional<int> ended;
};
