// The import command: reads every file before writing anything, so that a file that cannot be
// opened or an interrupt leaves the libraries as they were; then replaces the library of each
// level that gets puzzles, one after another, atomically.
#include "gridsmith/import_command.h"

#include <memory>

#include "gridsmith/default_output.h"
#include "gridsmith/exit_status.h"
#include "gridsmith/import_lines.h"
#include "gridsmith/library_check.h"
#include "gridsmith/library_reader.h"
#include "gridsmith/library_writer.h"
#include "gridsmith/output_folder.h"
#include "gridsmith/progress.h"
#include "gridsmith/system.h"

namespace {

// What the command line asks for. An empty out means that no --out was given, and ImportPuzzles
// then takes the default folder.
struct ImportOptions {
    std::vector<std::string> files;
    std::string out;
    bool replace = false;
};

// Gives back the exit status, so that a caller can print the message and return in one statement.
int Usage(const std::string& message) {
    WriteText(stderr, "gridsmith: " + message + "\nTry 'gridsmith --help'.\n");
    return BadUsage;
}

// Gives "" or the message for Usage; options may be partly filled when it gives a message. Options
// and files may come in any order, and a later --out replaces an earlier one.
std::string ParseImportOptions(const std::vector<std::string>& arguments, ImportOptions& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--replace") {
            options.replace = true;
        } else if (argument == "--out" || argument.rfind("--out=", 0) == 0) {
            std::string value;
            if (argument == "--out") {
                // A next argument that starts with two dashes counts as a missing value, so "--out
                // --replace" is refused instead of naming a folder "--replace". The form
                // "--out=--replace" still names such a folder.
                if (i + 1 == arguments.size() || arguments[i + 1].rfind("--", 0) == 0) return "option --out needs a value";
                value = arguments[++i];
            } else {
                value = argument.substr(6);
            }
            // Refuses both "--out=" and an empty argument after --out, which would otherwise look
            // the same as no --out at all.
            if (value.empty()) return "--out needs a folder";
            options.out = value;
        } else if (argument.rfind("--", 0) == 0) {
            return "unknown option '" + argument + "'";
        } else {
            // Two leading dashes mark an option, so an argument such as "-x" is taken as a file
            // name.
            options.files.push_back(argument);
        }
    }
    if (options.files.empty()) return "import needs at least one file of puzzles";
    return "";
}

// The files to import, all opened before anything is read.
using InputFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The existing library of each level, when the import appends to it: checked first, so that
// what is written stays a sound library.
bool ReadExistingLibraries(const std::string& folder, LibraryContents existing[LibraryLastLevel + 1],
                           ImportFindings& findings) {
    for (int level = LibraryFirstLevel; level <= LibraryLastLevel; ++level) {
        const std::string path = JoinPath(folder, LibraryFileNames[level]);
        // A level without a library keeps its empty contents, and WriteLevel then starts its file
        // with the new puzzles alone.
        if (KindOfPath(path) == PathKind::Missing) continue;
        const LibraryCheck check = CheckLibraryFile(path);
        std::string error;
        if (check.fault.empty() && check.level != level) error = "holds level " + std::to_string(check.level);
        if (!check.fault.empty()) error = check.fault;
        if (error.empty() && !ReadLibraryContents(path, existing[level], error)) error = "cannot be read";
        if (!error.empty()) {
            WriteText(stderr, "gridsmith: cannot add to " + path + ": " + error +
                                  "; nothing was written (--replace writes new libraries)\n");
            return false;
        }
        // The records of every level go into the one findings before any input line is read, so
        // that the import can tell which puzzles are already there.
        for (const GeneratedPuzzle& record : existing[level].records) AddKnownPuzzle(findings, record);
    }
    return true;
}

// Writes a level's library: its existing records, then the new ones. Gives "" or the failure.
std::string WriteLevel(const std::string& path, int level, const LibraryContents& existing,
                       const std::deque<GeneratedPuzzle>& added) {
    // Counted in 64 bits and held against MostRecords before the count is narrowed to the int32_t
    // that StartLibrary takes.
    const int64_t count = static_cast<int64_t>(existing.records.size() + added.size());
    if (count > MostRecords) return path + " would hold more than " + std::to_string(MostRecords) + " puzzles";
    // Puzzles from earlier imports stay counted: 100 existing records, 40 of them imported, and 5
    // new ones give a count of 105 with 45 imported.
    const int64_t imported = existing.importedCount + static_cast<int64_t>(added.size());
    LibraryWriter writer;
    std::string error;
    // StartLibrary is told the number of records up front, so the two loops below must add exactly
    // count of them. The existing records are already in memory, so replacing their file loses
    // none.
    if (!StartLibrary(writer, path, level, static_cast<int32_t>(count), error, static_cast<int32_t>(imported))) return error;
    for (const GeneratedPuzzle& puzzle : existing.records)
        if (!AddRecord(writer, puzzle, error)) return error;
    for (const GeneratedPuzzle& puzzle : added)
        if (!AddRecord(writer, puzzle, error)) return error;
    if (!FinishLibrary(writer, error)) return error;
    return "";
}

}  // namespace

// Works in phases whose order matters: parse, open every input, load the existing libraries, read
// all lines into findings, then write level by level. Each return before the writing loop leaves
// the libraries untouched. The result is the exit status.
int ImportPuzzles(const std::vector<std::string>& arguments) {
    ImportOptions options;
    const std::string problem = ParseImportOptions(arguments, options);
    if (!problem.empty()) return Usage(problem);
    if (options.out.empty()) options.out = DefaultOutputFolder();
    if (options.out.empty()) {
        WriteText(stderr, "gridsmith: cannot find " GRIDSMITH_DEFAULT_OUTPUT_TEXT "; name a folder with --out\n");
        return Failed;
    }
    // A pipe's lines can be read only once, so a run that reads one shows no progress bar.
    std::vector<InputFile> inputs;
    int64_t totalLines = 0;
    bool counted = true;
    for (const std::string& file : options.files) {
        // inputs runs parallel to options.files, and the reading loop relies on the shared index.
        // The pointer's deleter closes each file on every way out of the function.
        inputs.emplace_back(OpenForReading(file), std::fclose);
        if (!inputs.back()) {
            inputs.pop_back();
            WriteText(stderr, "gridsmith: cannot open " + file + "; nothing was written\n");
            return Failed;
        }
        const int64_t lines = CountImportLines(inputs.back().get());
        // A negative count means that the lines could not be counted. One such file turns counted
        // off for the whole run, so a total that includes the negative number is never shown on a
        // bar.
        counted = counted && lines >= 0;
        totalLines += lines;
    }
    bool created = false;
    // Comes after every input has opened, so a mistyped file name ends the run before the output
    // folder is touched.
    if (!ReadyOutputFolder(options.out, created)) return Failed;

    ImportFindings findings;
    LibraryContents existing[LibraryLastLevel + 1];
    // With --replace the existing contents stay empty, so old records are neither carried over nor
    // known as duplicates.
    if (!options.replace && !ReadExistingLibraries(options.out, existing, findings)) return Failed;
    Progress progress;
    StartProgress(progress, counted && StandardErrorIsTerminal(), "Import", totalLines);
    int64_t linesRead = 0;
    const auto report = [&](const std::string& message) {
        EndProgress(progress);  // the message gets a line of its own; the bar follows it
        WriteText(stderr, "gridsmith: " + message + "\n");
    };
    // linesRead runs on across the files, to match totalLines. Giving false asks ReadImportLines
    // to stop, which is how an interrupt ends the reading.
    const auto afterLine = [&] {
        UpdateProgress(progress, ++linesRead);
        return !InterruptRequested();
    };
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string& file = options.files[i];
        if (!ReadImportLines(inputs[i].get(), file, findings, report, afterLine)) {
            EndProgress(progress);
            // ReadImportLines gives false both for a stop by afterLine and for a failed read;
            // asking about the interrupt again tells the two apart.
            if (InterruptRequested()) {
                WriteText(stderr, "gridsmith: interrupted; nothing was written\n");
                return Interrupted;
            }
            WriteText(stderr, "gridsmith: cannot read " + file + "; nothing was written\n");
            return Failed;
        }
    }
    EndProgress(progress);

    // An interrupt lets the file being written finish, then leaves the levels after it alone.
    std::vector<std::string> lines;
    bool interrupted = false;
    for (int level = LibraryFirstLevel; level <= LibraryLastLevel; ++level) {
        const std::deque<GeneratedPuzzle>& added = findings.byLevel[level];
        const std::string path = JoinPath(options.out, LibraryFileNames[level]);
        const std::string name = std::string(RuleOf(level).name) + " (" + LibraryFileNames[level] + "): ";
        interrupted = interrupted || InterruptRequested();
        if (interrupted) {
            lines.push_back(name + (added.empty() ? "0 added" : "not written") + ", file left as it was");
            continue;
        }
        // A level without new puzzles is not written, even with --replace, so its old file
        // remains.
        if (!added.empty()) {
            const std::string failure = WriteLevel(path, level, existing[level], added);
            if (!failure.empty()) {
                WriteText(stderr, "gridsmith: " + failure + "; " + path + " is left as it was\n");
                // Levels written earlier in the loop keep their new files, and the summary
                // gathered in lines is not printed.
                return InterruptRequested() ? Interrupted : Failed;
            }
        }
        // With 120 existing records and 5 new ones the line reads "5 added, 125 puzzles now".
        const int64_t held = static_cast<int64_t>(existing[level].records.size() + added.size());
        lines.push_back(name + std::to_string(added.size()) + " added" +
                        (added.empty() ? ", file left as it was" : ", " + std::to_string(held) + " puzzles now"));
    }
    WriteText(stdout, std::string("gridsmith imported into ") + options.out + (options.replace ? ", replacing" : "") + "\n");
    for (const std::string& line : lines) WriteText(stdout, line + "\n");
    WriteText(stdout, std::to_string(findings.skipped) + " skipped as already there, " + std::to_string(findings.refused) +
                          " refused\n");
    // Set only when the loop saw the interrupt before a level. One that arrives during the last
    // level's successful write does not change the exit status.
    if (interrupted) {
        WriteText(stderr, "gridsmith: interrupted; the files above that were not written are left as they were\n");
        return Interrupted;
    }
    // Refused puzzles make the status Failed although the accepted ones have been written; skipped
    // duplicates do not.
    return findings.refused > 0 ? Failed : Succeeded;
}
