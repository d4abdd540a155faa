#pragma once

class BenchTable;

// Each adds its rows to the table, on folders and sheets it makes itself.
void benchSpine(BenchTable &table);
void benchView(BenchTable &table);
void benchReplace(BenchTable &table);
void benchCase(BenchTable &table);
void benchMarks(BenchTable &table);
