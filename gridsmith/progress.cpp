// Drawing the progress bar: one line, rewritten in place after a carriage return.
#include "gridsmith/progress.h"

#include <cstdio>

namespace {

// Keeps one line of standard error up to date while work is counted, and blanks it at the end.
// Starting sets the clock that rate and time left are derived from and draws the empty state; a
// bar that is not shown makes the later calls return at once.
constexpr int BarWidth = 30;
constexpr int LineWidth = 79;

}  // namespace

void StartProgress(Progress& progress, bool shown, const std::string& label, int64_t total) {
    progress.shown = shown;
    progress.label = label;
    progress.total = total;
    progress.start = std::chrono::steady_clock::now();
    progress.lastDrawn = {};
    UpdateProgress(progress, 0);
}

void UpdateProgress(Progress& progress, int64_t done) {
    if (!progress.shown) return;
    const auto now = std::chrono::steady_clock::now();
    // The update that reaches the total is drawn however recent the last one was.
    if (done < progress.total && now - progress.lastDrawn < std::chrono::milliseconds(100)) return;
    progress.lastDrawn = now;
    const double seconds = std::chrono::duration<double>(now - progress.start).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    // Multiplying first keeps the fraction: 50 of 200 fills 30 * 50 / 200 = 7 places. A total of 0
    // gives a full bar.
    const int filled = progress.total ? static_cast<int>(BarWidth * done / progress.total) : BarWidth;
    char bar[BarWidth + 1];
    for (int i = 0; i < BarWidth; ++i) bar[i] = i < filled ? '#' : '.';
    bar[BarWidth] = '\0';
    char left[32] = "--:--";
    if (rate > 0) {
        // Rounds to the nearest second: 90 left at 4/s is 22.5, shown as 0:23.
        const long remaining = static_cast<long>(static_cast<double>(progress.total - done) / rate + 0.5);
        std::snprintf(left, sizeof left, "%ld:%02ld", remaining / 60, remaining % 60);
    }
    std::fprintf(stderr, "\r%-7s [%s] %lld/%lld  %.0f/s  %s left ", progress.label.c_str(), bar,
                 static_cast<long long>(done), static_cast<long long>(progress.total), rate, left);
    std::fflush(stderr);
}

void EndProgress(Progress& progress) {
    if (!progress.shown) return;
    std::fprintf(stderr, "\r%*s\r", LineWidth, "");
    std::fflush(stderr);
}
