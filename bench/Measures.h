#pragma once

class BenchTable;

// Each adds its rows to the table, on folders and sheets it makes itself.
void BenchSpine(BenchTable &table);
void BenchView(BenchTable &table);
void BenchReplace(BenchTable &table);
void BenchCase(BenchTable &table);
