// Option parsing and the three commands. Messages go to standard error, results and the
// summary to standard output.
#include "gridsmith/command_line.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "gridsmith/default_output.h"
#include "gridsmith/exit_status.h"
#include "gridsmith/grade_lines.h"
#include "gridsmith/import_command.h"
#include "gridsmith/level_generation.h"
#include "gridsmith/library_check.h"
#include "gridsmith/library_summary.h"
#include "gridsmith/library_writer.h"
#include "gridsmith/output_folder.h"
#include "gridsmith/progress.h"
#include "gridsmith/system.h"

#ifndef GRIDSMITH_VERSION
// Used when the build defines no version. A build that does must give a string, because it is
// printed with %s.
#define GRIDSMITH_VERSION "dev"
#endif

namespace {

// The upper limit for --threads, small enough that the parsed number always fits the int in
// Options.
constexpr int MostThreads = 1024;

// One string joined from adjacent literals, so GRIDSMITH_DEFAULT_OUTPUT_TEXT must be a string
// literal as well. The ranges and defaults named here are written out by hand: change them
// together with Options and the checks in ParseOptions.
const char* const HelpText =
    "Usage: gridsmith [OPTION]...        write the puzzle library files\n"
    "       gridsmith grade [FILE]       grade puzzles, one per line (standard input without FILE)\n"
    "       gridsmith check FILE...      validate library files\n"
    "       gridsmith import FILE... [--out DIR] [--replace]\n"
    "                                    add puzzles from text files to the libraries\n"
    "\n"
    "Writes makkelijk.sdb, gemiddeld.sdb, moeilijk.sdb and expert.sdb, each replaced only once\n"
    "it is complete. Every puzzle has one solution and is graded by the hardest technique it needs.\n"
    "\n"
    "  --out DIR      the folder to write into, made with its parents when missing\n"
    "                 (default: " GRIDSMITH_DEFAULT_OUTPUT_TEXT ")\n"
    "  --count N      puzzles per level, 1..2147483647 (default 1000)\n"
    "  --level L      easy, medium, hard, expert or 1..4; repeat for several (default: all)\n"
    "  --seed S       0..18446744073709551615; the same seed, count and levels give the same\n"
    "                 files whatever the threads (default: random, printed on standard error\n"
    "                 at the start, even with --quiet, and in the summary)\n"
    "  --mix M        even: every technique of a level's band as the hardest of an equal share\n"
    "                 of its puzzles (default); natural: whatever random puzzles give\n"
    "  --threads T    worker threads (default: all cores)\n"
    "  --quiet        no progress bar and no summary\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "import reads one puzzle a line: 81 cells in row order, 1-9 a given, 0 or . an empty cell;\n"
    "the rest of the line is ignored, as are empty lines and lines starting with #. Each puzzle\n"
    "with one solution goes to the level whose techniques it needs, whatever its givens; one the\n"
    "libraries in DIR hold already, in disguise too, is skipped. --replace writes libraries of\n"
    "the imported puzzles alone (a level that gets none keeps its file). A refused line is\n"
    "named on standard error with its reason, and the run then ends with status 1.\n"
    "\n"
    "grade prints per line the technique code: 1..11 for the hardest technique needed, 0 when the\n"
    "11 techniques do not solve it, x for a line that is no puzzle with exactly one solution.\n"
    "Exit status: 0 success, 1 failure (a bad file or line included), 2 bad usage, 130 interrupted.\n";

// What the command line asked for. An empty out, empty levels and 0 threads mean "not given";
// WriteLibraries replaces them with real values before any level is written.
struct Options {
    std::string out;
    int64_t count = 1000;
    std::vector<int> levels;
    uint64_t seed = 0;
    // Needed beside seed because 0 is a valid seed and cannot stand for "not given".
    bool seedGiven = false;
    int threads = 0;
    Mix mix = Mix::Even;
    bool quiet = false;
    bool help = false, version = false;
};

// Gives the exit status back, so that a caller can report and leave in one return statement.
int Usage(const std::string& message) {
    WriteText(stderr, "gridsmith: " + message + "\nTry 'gridsmith --help'.\n");
    return BadUsage;
}

// A whole decimal number in 0..most; false for anything else.
bool ParseNumber(const std::string& text, uint64_t most, uint64_t& value) {
    // The largest 64-bit number has 20 digits. Longer text is refused even when its extra digits
    // are leading zeros.
    if (text.empty() || text.size() > 20) return false;
    value = 0;
    for (char ch : text) {
        // The cast is required: isdigit is undefined for a negative char other than EOF. Signs and
        // spaces fail here too.
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        const uint64_t digit = static_cast<uint64_t>(ch - '0');
        // Tests before multiplying, so that value never overflows or passes most. With most 1024
        // and value 102, a 4 is accepted since (1024 - 4) / 10 is 102, but a 5 gives 101 and is
        // refused. most must be at least 9, or the subtraction could wrap.
        if (value > (most - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// Takes a copy because it lowercases the text, so "Hard", "HARD" and "3" all give 3. The result 0
// means no level matched.
int ParseLevel(std::string text) {
    // Indexed by level number, which is why entry 0 is only a filler.
    static const char* const names[] = {"", "easy", "medium", "hard", "expert"};
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (int level = LibraryFirstLevel; level <= LibraryLastLevel; ++level)
        if (text == names[level] || text == std::to_string(level)) return level;
    return 0;
}

// Searching backwards from position 0 can match only at the start, so the rest of the argument is
// not scanned.
bool IsOption(const std::string& argument) { return argument.rfind("--", 0) == 0; }

// Fills options from the arguments, up to --help or --version; gives "" or what is wrong.
std::string ParseOptions(const std::vector<std::string>& arguments, Options& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i], value;
        const size_t equals = name.find('=');
        // Splits at the first equals sign only: "--out=a=b" names the option --out with the value
        // "a=b".
        const bool inlineValue = IsOption(name) && equals != std::string::npos;
        // The value must be copied out before resize cuts it off the name.
        if (inlineValue) value = name.substr(equals + 1), name.resize(equals);
        // Returns at once, so mistakes after --help go unreported while those before it have
        // already ended the parse. "--help=x" does not match here and ends as an unknown option.
        if (!inlineValue && (name == "--help" || name == "--version")) {
            (name == "--help" ? options.help : options.version) = true;
            return "";
        }
        if (name == "--quiet" && !inlineValue) {
            options.quiet = true;
            continue;
        }
        // Names are checked before a value is fetched, so a misspelt last option is called unknown
        // rather than short of a value. The final else below relies on this list: the one name
        // left there is --threads, so a new option needs an entry here and a branch of its own.
        if (name != "--out" && name != "--count" && name != "--level" && name != "--seed" && name != "--threads" &&
            name != "--mix")
            return "unknown option '" + arguments[i] + "'";
        if (!inlineValue) {
            // "--out --help" is a forgotten value, not a folder named --help.
            if (i + 1 == arguments.size() || IsOption(arguments[i + 1])) return "option " + name + " needs a value";
            // Steps past the value, so that the loop does not read it as the next option.
            value = arguments[++i];
        }
        uint64_t number = 0;
        if (name == "--out") {
            // Reached by "--out=" or an empty argument. It must be refused, because an empty
            // folder would later be taken as "use the default".
            if (value.empty()) return "--out needs a folder";
            options.out = value;
        } else if (name == "--count") {
            // ParseNumber accepts 0, so the lower bound needs its own test.
            if (!ParseNumber(value, MostRecords, number) || number == 0)
                return "--count must be a whole number from 1 to " + std::to_string(MostRecords) + ", not '" + value + "'";
            options.count = static_cast<int64_t>(number);
        } else if (name == "--level") {
            const int level = ParseLevel(value);
            if (!level) return "--level must be easy, medium, hard, expert or 1..4, not '" + value + "'";
            // Repeated levels add up, whereas for the other options with a value the last one
            // wins. Duplicates are removed in WriteLibraries.
            options.levels.push_back(level);
        } else if (name == "--mix") {
            if (value != "even" && value != "natural") return "--mix must be even or natural, not '" + value + "'";
            options.mix = value == "even" ? Mix::Even : Mix::Natural;
        } else if (name == "--seed") {
            // Parsed straight into options, since each 64-bit value is allowed; a failed parse
            // ends the run with a usage message, so a half-read seed is not used.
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

// Each draw from the device gives 32 bits, so two are joined into 64; the shift binds tighter than
// the exclusive or. The clock is mixed in because the standard lets random_device be a
// deterministic generator.
uint64_t RandomSeed() {
    std::random_device device;
    const uint64_t clock = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<uint64_t>(device()) << 32 ^ device()) ^ clock;
}

// "a", "a and b", "a, b and c".
std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    // The separator goes before each name and depends on its position. Testing for the first place
    // before the last keeps a single name free of " and ".
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// After the level at failed could not be written: the files that this run replaced before it
// and the seed that made them, and the files that it did not reach.
void SayWhatWasReplaced(const std::vector<int>& levels, size_t failed, const std::string& seed) {
    if (failed == 0) return;  // nothing replaced: the failure's own message says it all
    std::vector<std::string> replaced, untouched;
    // The failed level counts as untouched, because its file was left as it was. With levels 1 to
    // 4 and failed at 2, the first two are named as replaced and the last two as not.
    for (size_t i = 0; i < levels.size(); ++i) (i < failed ? replaced : untouched).push_back(LibraryFileNames[levels[i]]);
    WriteText(stderr, "gridsmith: " + JoinNames(replaced) + (replaced.size() == 1 ? " was" : " were") +
                          " already replaced (seed " + seed + "); " + JoinNames(untouched) +
                          (untouched.size() == 1 ? " was" : " were") + " not\n");
}

// Writes one level's file; gives 0 or the exit status of the failure, with its message shown.
int WriteLevel(const Options& options, int level, const std::string& path, LibrarySummary& summary) {
    LibraryWriter writer;
    std::string error;
    // The final record count is given at the start, before a puzzle exists, so GenerateLevel has
    // to deliver exactly that many for the file to be finished.
    if (!StartLibrary(writer, path, level, static_cast<int32_t>(options.count), error)) {
        WriteText(stderr, "gridsmith: " + error + "\n");
        return Failed;
    }
    Progress progress;
    // The bar is drawn only on a terminal, which keeps it out of redirected error output.
    StartProgress(progress, !options.quiet && StandardErrorIsTerminal(), RuleOf(level).name, options.count);
    const int64_t written = GenerateLevel(level, options.mix, options.seed, options.count, options.threads, InterruptRequested,
                                          [&](const GeneratedPuzzle& puzzle) {
                                              // A puzzle is counted only after its record was
                                              // accepted, so the summary does not run ahead of the
                                              // file. On failure the reason stays in error for the
                                              // message below.
                                              if (!AddRecord(writer, puzzle, error)) return false;
                                              CountPuzzle(summary, puzzle.givens, puzzle.code);
                                              UpdateProgress(progress, summary.count);
                                              return true;
                                          });
    EndProgress(progress);
    // The order matters: FinishLibrary is not called when puzzles are missing, so a short run
    // cannot replace the existing file with an incomplete one.
    if (written == options.count && FinishLibrary(writer, error)) return 0;
    AbandonLibrary(writer);
    // Asked before the general failure, since an interrupted run may have stopped without a write
    // error, leaving error with nothing to show.
    if (InterruptRequested()) {
        WriteText(stderr, "gridsmith: interrupted; " + path + " is left as it was\n");
        return Interrupted;
    }
    WriteText(stderr, "gridsmith: " + error + "; " + path + " is left as it was\n");
    return Failed;
}

// Works on its own copy of the options and fills in the defaults there. Settings and folder are
// settled first; then the levels are written one after another, and the first failure ends the
// run.
int WriteLibraries(Options options) {
    if (options.out.empty()) options.out = DefaultOutputFolder();
    // Still empty after asking for the default, so there is no folder to write into.
    if (options.out.empty()) {
        WriteText(stderr, "gridsmith: cannot find " GRIDSMITH_DEFAULT_OUTPUT_TEXT "; name a folder with --out\n");
        return Failed;
    }
    bool created = false;
    if (!ReadyOutputFolder(options.out, created)) return Failed;
    if (options.levels.empty()) options.levels = {1, 2, 3, 4};
    // unique removes only neighbouring duplicates, so the sort must come first. "--level 3 --level
    // 1 --level 3" becomes 1, 3, and no file is written twice.
    std::sort(options.levels.begin(), options.levels.end());
    options.levels.erase(std::unique(options.levels.begin(), options.levels.end()), options.levels.end());
    if (!options.seedGiven) options.seed = RandomSeed();
    const std::string seed = std::to_string(options.seed);
    // Said at once, so that a run that fails or is cut short can still be repeated.
    if (!options.seedGiven)
        WriteText(stderr, "gridsmith: seed " + seed + ", drawn at random (--seed " + seed + " makes the same files)\n");
    // hardware_concurrency may give 0 when the number of cores is unknown; at least one worker is
    // needed.
    if (!options.threads) options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    // Held back until every level is written, so a failed run puts no summary on standard output.
    std::vector<std::string> lines;
    for (size_t i = 0; i < options.levels.size(); ++i) {
        const int level = options.levels[i];
        const std::string path = JoinPath(options.out, LibraryFileNames[level]);
        LibrarySummary summary;
        // Any status but 0 stops here. Files of earlier levels stay replaced, which is why the
        // user is told which ones they are.
        if (const int status = WriteLevel(options, level, path, summary)) {
            SayWhatWasReplaced(options.levels, i, seed);
            return status;
        }
        const LevelRule& rule = RuleOf(level);
        lines.push_back(std::string(rule.name) + " (" + LibraryFileNames[level] + ", givens " +
                        std::to_string(rule.fewestGivens) + "-" + std::to_string(rule.mostGivens) +
                        "): " + DescribeLibrary(summary));
    }
    // Quiet drops the summary only; error messages and a drawn seed have been shown already.
    if (options.quiet) return 0;
    const std::string libraries = std::to_string(lines.size()) + (lines.size() == 1 ? " library" : " libraries");
    const std::string where = created ? "created the folder " + options.out + " and wrote " + libraries + " into it"
                                      : "wrote " + libraries + " into " + options.out;
    WriteText(stdout, "gridsmith " + where + " with seed " + seed + " (--seed " + seed + " makes the same files)\n");
    for (const std::string& line : lines) WriteText(stdout, line + "\n");
    return 0;
}

// Reads the named file, or standard input without one. One bad line makes the whole run fail,
// though the grades go to standard output as usual.
int Grade(const std::vector<std::string>& arguments) {
    if (arguments.size() > 1) return Usage("grade takes at most one file");
    std::FILE* in = stdin;
    if (!arguments.empty()) {
        in = OpenForReading(arguments[0]);
        if (!in) {
            WriteText(stderr, "gridsmith: cannot open " + arguments[0] + "\n");
            return Failed;
        }
    }
    const bool allGood = GradeLines(in, stdout, stderr);
    // Only a file opened here is closed; standard input belongs to the process.
    if (in != stdin) std::fclose(in);
    return allGood ? 0 : Failed;
}

// Goes through all files even after a fault, so one run reports on each of them, and the status is
// a failure if any had one.
int Check(const std::vector<std::string>& paths) {
    if (paths.empty()) return Usage("check needs at least one library file");
    bool allGood = true;
    for (const std::string& path : paths) {
        const LibraryCheck check = CheckLibraryFile(path);
        // The level and the summary are read only when there is no fault; RuleOf needs a level
        // that exists.
        if (check.fault.empty()) {
            WriteText(stdout, path + ": good, level " + std::to_string(check.level) + " (" + RuleOf(check.level).name +
                                  "): " + DescribeLibrary(check.summary) + "\n");
        } else {
            // A fault is a result of the check, not an error of the program, so it goes to
            // standard output beside the good files.
            WriteText(stdout, path + ": " + check.fault + "\n");
            allGood = false;
        }
    }
    return allGood ? 0 : Failed;
}

int ShowHelp() {
    WriteText(stdout, HelpText);
    return 0;
}

}  // namespace

// Chooses the command from the first argument alone and gives the exit status. Anything other than
// the three command words is parsed as options for writing libraries, so a misplaced "grade" ends
// as an unknown option.
int RunGridsmith(const std::vector<std::string>& arguments) {
    const std::string first = arguments.empty() ? "" : arguments[0];
    if (first == "-h") return ShowHelp();
    if (first == "grade" || first == "check" || first == "import") {
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        // Looked for before the command runs, so --help anywhere after it shows the help and no
        // file is opened. The short -h works only as the first argument.
        if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) return ShowHelp();
        if (first == "import") return ImportPuzzles(rest);
        return first == "grade" ? Grade(rest) : Check(rest);
    }
    Options options;
    const std::string problem = ParseOptions(arguments, options);
    // Comes before help and version: "--bogus --help" is bad usage, while "--help --bogus" shows
    // the help.
    if (!problem.empty()) return Usage(problem);
    if (options.help) return ShowHelp();
    if (options.version) {
        std::printf("gridsmith %s\n", GRIDSMITH_VERSION);
        return 0;
    }
    return WriteLibraries(options);
}
