#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// Points XDG_STATE_HOME, where the rename journals live, at a temporary
// folder of this test program's own (once; later calls give the same), so
// that no test reads or writes the journals of the real home. Child
// processes started afterwards inherit it.
inline QString useTemporaryStateHome()
{
    static QTemporaryDir home;
    static const bool set = qputenv("XDG_STATE_HOME", QFile::encodeName(home.path()));
    Q_UNUSED(set);
    return home.path();
}
