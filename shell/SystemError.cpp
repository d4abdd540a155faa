/*
 * Turns an errno value into text, decoding strerror's bytes by the locale.
 */
#include "shell/SystemError.h"

#include <cstring>

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
