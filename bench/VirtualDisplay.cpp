/*
 * Starts an Xvfb server as a child process, waits for its socket and ends it together with the
 * object. The constructor tries the display numbers 99 to 199 and points DISPLAY at the first
 * server that comes up. When none does, m_server stays 0 and DISPLAY is left as it was.
 */
#include "VirtualDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool exists(const std::string &path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    for (int number = 99; number < 200; ++number) {
        const std::string display = ":" + std::to_string(number);
        // An X server keeps this lock file while it holds the number, so an existing
        // /tmp/.X99-lock moves the search on to 100.
        if (exists("/tmp/.X" + std::to_string(number) + "-lock"))
            continue;
        const pid_t server = ::fork();
        if (server < 0)
            return;
        // The child returns from execlp only on failure; _exit then ends it without running the
        // exit handlers inherited from the parent.
        if (server == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                     static_cast<char *>(nullptr));
            ::_exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        // Polls up to 100 times, 50 ms apart, so a server gets about five seconds.
        for (int wait = 0; wait < 100; ++wait) {
            int status = 0;
            if (::waitpid(server, &status, WNOHANG) == server)
                break; // taken meanwhile, or no Xvfb: try the next number
            if (exists(socket)) {
                m_server = server;
                ::setenv("DISPLAY", display.c_str(), 1);
                std::fprintf(stderr, "quillet_bench: running on a virtual display (Xvfb %s)\n", display.c_str());
                return;
            }
            ::usleep(50000);
        }
        if (m_server == 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
            if (!exists("/tmp/.X" + std::to_string(number) + "-lock"))
                return; // Xvfb does not start here at all
        }
    }
}

VirtualDisplay::~VirtualDisplay()
{
    // Waiting after the signal reaps the child, so no zombie remains.
    if (m_server > 0) {
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
    }
}
