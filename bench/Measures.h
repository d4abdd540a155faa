#pragma once

class BenchTable;

// Each adds its rows to the table, on folders and sheets it makes itself.
void benchSpine(BenchTable &table);
void benchView(BenchTable &table);
void benchReplace(BenchTable &table);
// Replace All with a pattern over one long line.
void benchLongLine(BenchTable &table);
void benchCase(BenchTable &table);
void benchTemplate(BenchTable &table);
void benchMarks(BenchTable &table);
// What a user feels: from a click or key to the end of the next paint and
// to an idle event loop, and the longest stalls of the event loop.
void benchFeel(BenchTable &table);
void benchOutside(BenchTable &table);
// One key typed into a block of columns over 1,000 lines, to the next paint.
void benchColumn(BenchTable &table);
// The date taken of 10,000 photos for the name template, and the stall meanwhile.
void benchDetails(BenchTable &table);
// A rename pass of 10,000 files on an sshfs mount of a loopback server.
void benchSshfs(BenchTable &table);
// A folder of 1,000,000 entries loaded whole; run only when named.
void benchMillion(BenchTable &table);
// The real program started on 100,000 files, shown and idle: its peak
// resident memory read from the system, beside the same on an empty folder.
void benchRealProgram(BenchTable &table);
// The processor time of an idle window while files come and go beside its folder.
void benchIdle(BenchTable &table);
// The other process of that measure: makes and removes 100 files a second
// in folder until it is killed. The benchmark runs it when its first
// argument is kBusyNeighbourFlag.
inline constexpr const char *kBusyNeighbourFlag = "--busy-neighbour";
[[noreturn]] void runBusyNeighbour(const char *folder);
