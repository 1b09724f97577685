// Option parsing and the three commands. Messages go to standard error, results and the
// summary to standard output.
#include "gridsmith/command_line.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "gridsmith/grade_lines.h"
#include "gridsmith/level_generation.h"
#include "gridsmith/library_check.h"
#include "gridsmith/library_summary.h"
#include "gridsmith/library_writer.h"
#include "gridsmith/progress.h"
#include "gridsmith/system.h"

#ifndef GRIDSMITH_VERSION
#define GRIDSMITH_VERSION "dev"
#endif

namespace {

constexpr int Failed = 1, BadUsage = 2, Interrupted = 130;
constexpr int MostThreads = 1024;

const char* const HelpText =
    "Usage: gridsmith [OPTION]...        write the puzzle library files\n"
    "       gridsmith grade [FILE]       grade puzzles, one per line (standard input without FILE)\n"
    "       gridsmith check FILE...      validate library files\n"
    "\n"
    "Writes makkelijk.sdb, gemiddeld.sdb, moeilijk.sdb and expert.sdb, each replaced only once\n"
    "it is complete. Every puzzle has one solution and is graded by the hardest technique it needs.\n"
    "\n"
    "  --out DIR      the folder to write into (default: the folder of this program)\n"
    "  --count N      puzzles per level, 1..2147483647 (default 1000)\n"
    "  --level L      easy, medium, hard, expert or 1..4; repeat for several (default: all)\n"
    "  --seed S       0..18446744073709551615; the same seed, count and levels give the same\n"
    "                 files whatever the threads (default: random, printed in the summary)\n"
    "  --threads T    worker threads (default: all cores)\n"
    "  --quiet        no progress bar and no summary\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "grade prints per line the technique code: 1..11 for the hardest technique needed, 0 when the\n"
    "11 techniques do not solve it, x for a line that is no puzzle with exactly one solution.\n"
    "Exit status: 0 success, 1 failure (a bad file or line included), 2 bad usage, 130 interrupted.\n";

struct Options {
    std::string out;
    int64_t count = 1000;
    std::vector<int> levels;
    uint64_t seed = 0;
    bool seedGiven = false;
    int threads = 0;
    bool quiet = false;
};

int Usage(const std::string& message) {
    std::fprintf(stderr, "gridsmith: %s\nTry 'gridsmith --help'.\n", message.c_str());
    return BadUsage;
}

// A whole decimal number in 0..most; false for anything else.
bool ParseNumber(const std::string& text, uint64_t most, uint64_t& value) {
    if (text.empty() || text.size() > 20) return false;
    value = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        const uint64_t digit = static_cast<uint64_t>(ch - '0');
        if (value > (most - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

int ParseLevel(std::string text) {
    static const char* const names[] = {"", "easy", "medium", "hard", "expert"};
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (int level = LibraryFirstLevel; level <= LibraryLastLevel; ++level)
        if (text == names[level] || text == std::to_string(level)) return level;
    return 0;
}

// Fills options from the arguments; gives "" or what is wrong.
std::string ParseOptions(const std::vector<std::string>& arguments, Options& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i], value;
        const size_t equals = name.find('=');
        const bool inlineValue = name.rfind("--", 0) == 0 && equals != std::string::npos;
        if (inlineValue) value = name.substr(equals + 1), name.resize(equals);
        if (name == "--quiet" && !inlineValue) {
            options.quiet = true;
            continue;
        }
        if (name != "--out" && name != "--count" && name != "--level" && name != "--seed" && name != "--threads")
            return "unknown option '" + arguments[i] + "'";
        if (!inlineValue) {
            if (i + 1 == arguments.size()) return "option " + name + " needs a value";
            value = arguments[++i];
        }
        uint64_t number = 0;
        if (name == "--out") {
            if (value.empty()) return "--out needs a folder";
            options.out = value;
        } else if (name == "--count") {
            if (!ParseNumber(value, MostRecords, number) || number == 0)
                return "--count must be a whole number from 1 to " + std::to_string(MostRecords) + ", not '" + value + "'";
            options.count = static_cast<int64_t>(number);
        } else if (name == "--level") {
            const int level = ParseLevel(value);
            if (!level) return "--level must be easy, medium, hard, expert or 1..4, not '" + value + "'";
            options.levels.push_back(level);
        } else if (name == "--seed") {
            if (!ParseNumber(value, UINT64_MAX, options.seed)) return "--seed must be a whole number, not '" + value + "'";
            options.seedGiven = true;
        } else {
            if (!ParseNumber(value, MostThreads, number) || number == 0)
                return "--threads must be a whole number from 1 to " + std::to_string(MostThreads) + ", not '" + value + "'";
            options.threads = static_cast<int>(number);
        }
    }
    return "";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    const char last = folder.back();
    if (last == '/' || last == '\\') return folder + name;
#ifdef _WIN32
    return folder + "\\" + name;
#else
    return folder + "/" + name;
#endif
}

uint64_t RandomSeed() {
    std::random_device device;
    const uint64_t clock = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<uint64_t>(device()) << 32 ^ device()) ^ clock;
}

// Writes one level's file; gives 0 or the exit status of the failure, with its message shown.
int WriteLevel(const Options& options, int level, const std::string& path, LibrarySummary& summary) {
    LibraryWriter writer;
    std::string error;
    if (!StartLibrary(writer, path, level, static_cast<int32_t>(options.count), error)) {
        std::fprintf(stderr, "gridsmith: %s\n", error.c_str());
        return Failed;
    }
    Progress progress;
    StartProgress(progress, !options.quiet && StandardErrorIsTerminal(), RuleOf(level).name, options.count);
    const int64_t written = GenerateLevel(level, options.seed, options.count, options.threads, InterruptRequested,
                                          [&](const GeneratedPuzzle& puzzle) {
                                              if (!AddRecord(writer, puzzle, error)) return false;
                                              CountPuzzle(summary, puzzle.givens, puzzle.code);
                                              UpdateProgress(progress, summary.count);
                                              return true;
                                          });
    EndProgress(progress);
    if (written == options.count && FinishLibrary(writer, error)) return 0;
    AbandonLibrary(writer);
    if (InterruptRequested()) {
        std::fprintf(stderr, "gridsmith: interrupted; %s is left as it was\n", path.c_str());
        return Interrupted;
    }
    std::fprintf(stderr, "gridsmith: %s; %s is left as it was\n", error.c_str(), path.c_str());
    return Failed;
}

int WriteLibraries(Options options) {
    if (options.out.empty()) options.out = ExecutableFolder();
    if (options.out.empty()) {
        std::fprintf(stderr, "gridsmith: cannot find the folder of this program; name one with --out\n");
        return Failed;
    }
    if (!IsDirectory(options.out)) {
        std::fprintf(stderr, "gridsmith: %s is not a folder\n", options.out.c_str());
        return Failed;
    }
    WatchForInterrupt();
    if (options.levels.empty()) options.levels = {1, 2, 3, 4};
    std::sort(options.levels.begin(), options.levels.end());
    options.levels.erase(std::unique(options.levels.begin(), options.levels.end()), options.levels.end());
    if (!options.seedGiven) options.seed = RandomSeed();
    if (!options.threads) options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<std::string> lines;
    for (int level : options.levels) {
        const std::string path = JoinPath(options.out, LibraryFileNames[level]);
        LibrarySummary summary;
        if (const int status = WriteLevel(options, level, path, summary)) return status;
        const LevelRule& rule = RuleOf(level);
        lines.push_back(std::string(rule.name) + " (" + LibraryFileNames[level] + ", givens " +
                        std::to_string(rule.fewestGivens) + "-" + std::to_string(rule.mostGivens) +
                        "): " + DescribeLibrary(summary));
    }
    if (options.quiet) return 0;
    std::printf("gridsmith wrote %zu librar%s into %s with seed %llu (--seed %llu makes the same files)\n",
                lines.size(), lines.size() == 1 ? "y" : "ies", options.out.c_str(),
                static_cast<unsigned long long>(options.seed), static_cast<unsigned long long>(options.seed));
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return 0;
}

int Grade(const std::vector<std::string>& arguments) {
    if (arguments.size() > 1) return Usage("grade takes at most one file");
    std::FILE* in = stdin;
    if (!arguments.empty()) {
        in = OpenForReading(arguments[0]);
        if (!in) {
            std::fprintf(stderr, "gridsmith: cannot open %s\n", arguments[0].c_str());
            return Failed;
        }
    }
    const bool allGood = GradeLines(in, stdout, stderr);
    if (in != stdin) std::fclose(in);
    return allGood ? 0 : Failed;
}

int Check(const std::vector<std::string>& paths) {
    if (paths.empty()) return Usage("check needs at least one library file");
    bool allGood = true;
    for (const std::string& path : paths) {
        const LibraryCheck check = CheckLibraryFile(path);
        if (check.fault.empty()) {
            std::printf("%s: good, level %d (%s): %s\n", path.c_str(), check.level, RuleOf(check.level).name,
                        DescribeLibrary(check.summary).c_str());
        } else {
            std::printf("%s: %s\n", path.c_str(), check.fault.c_str());
            allGood = false;
        }
    }
    return allGood ? 0 : Failed;
}

}  // namespace

int RunGridsmith(const std::vector<std::string>& arguments) {
    const std::string first = arguments.empty() ? "" : arguments[0];
    const std::vector<std::string> rest(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    if (first == "grade") return Grade(rest);
    if (first == "check") return Check(rest);
    const bool wantsHelp = std::find(arguments.begin(), arguments.end(), "--help") != arguments.end();
    if (wantsHelp || first == "-h") {
        std::fputs(HelpText, stdout);
        return 0;
    }
    if (std::find(arguments.begin(), arguments.end(), "--version") != arguments.end()) {
        std::printf("gridsmith %s\n", GRIDSMITH_VERSION);
        return 0;
    }
    Options options;
    const std::string problem = ParseOptions(arguments, options);
    if (!problem.empty()) return Usage(problem);
    return WriteLibraries(options);
}
