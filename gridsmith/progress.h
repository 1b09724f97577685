// The progress bar of one level on standard error: count, rate and time left. Shown only
// when standard error is a terminal and the run is not quiet.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct Progress {
    bool shown = false;
    std::string label;
    int64_t total = 0;
    std::chrono::steady_clock::time_point start, lastDrawn;
};

void StartProgress(Progress& progress, bool shown, const std::string& label, int64_t total);
// Redraws the bar at most ten times a second.
void UpdateProgress(Progress& progress, int64_t done);
// Clears the bar's line.
void EndProgress(Progress& progress);
