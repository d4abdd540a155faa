#include "BenchTable.h"
#include "Measures.h"

void BenchSpine(BenchTable &table)
{
    (void)table;
}
