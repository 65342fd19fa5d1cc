// The one main of the benchmark program; every other file only registers benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
