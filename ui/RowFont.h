#pragma once

#include <QFont>

// font, made smaller where needed so that a line of it fits a row of
// rowHeight pixels with a pixel to spare above and below. Rows of the file
// list and the folder tree have fixed heights while the rest of the window
// follows the desktop font.
QFont fontForRows(QFont font, int rowHeight);
