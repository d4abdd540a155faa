#pragma once

// The height of a file list row and of a name sheet line, in pixels: one
// value, so that line i always stands beside entry i.
inline constexpr int kRowHeight = 20;
