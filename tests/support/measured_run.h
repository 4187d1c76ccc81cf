#pragma once
// One run of a program for a benchmark: its wall time, its peak memory, its exit code.
#include <string>
#include <vector>

struct MeasuredRun {
    double seconds;
    long peak_kib;  // the child's maximum resident set
    int exit_code;  // -1: it did not end by itself, or could not be run
};

// `words` (the program, found on PATH without a slash, then its arguments) run in
// `folder`, its standard output and standard error into the files named (opened from
// the folder; "/dev/null" throws them away; an empty name leaves the benchmark's own).
MeasuredRun run_measured(const std::string& folder, const std::vector<std::string>& words, const std::string& output,
                         const std::string& errors);

double median(std::vector<double> values);
