#pragma once

#include <sys/types.h>

// Where the machine has no display, a virtual X display (Xvfb) on the first
// free display number, for as long as this object lives; DISPLAY points to
// it. Rows that touch widgets then pay what a user's X server costs them.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool started() const { return m_server > 0; }

private:
    pid_t m_server = 0;
};
