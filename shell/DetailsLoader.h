#pragma once

#include "core/Result.h"

#include <QByteArray>

struct DetailsReaders;

// The readers of the files' own details (see DetailsModule.h), loaded on
// the first call, from any thread, from the program's own library folder:
// the module installed beside the program (<prefix>/lib/quillet/modules, the
// program in <prefix>/bin), or built beside it in the build tree. Nothing
// where it cannot be loaded, and then every file reads as one without
// details; the reason is told once, on the terminal.
const DetailsReaders *detailsReaders();

// The module's file as detailsReaders looks for it, beside the program
// that runs.
QByteArray detailsModulePath();

// Loads the module at path (kept loaded): its readers, or why not.
Result<const DetailsReaders *> loadDetailsReaders(const QByteArray &path);
