// The import command: reads every file before writing anything, so that a file that cannot be
// opened or an interrupt leaves the libraries as they were; then replaces the library of each
// level that gets puzzles, one after another, atomically.
#include "gridsmith/import_command.h"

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

struct ImportOptions {
    std::vector<std::string> files;
    std::string out;
    bool replace = false;
};

int Usage(const std::string& message) {
    WriteText(stderr, "gridsmith: " + message + "\nTry 'gridsmith --help'.\n");
    return BadUsage;
}

std::string ParseImportOptions(const std::vector<std::string>& arguments, ImportOptions& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--replace") {
            options.replace = true;
        } else if (argument == "--out" || argument.rfind("--out=", 0) == 0) {
            std::string value;
            if (argument == "--out") {
                if (i + 1 == arguments.size() || arguments[i + 1].rfind("--", 0) == 0) return "option --out needs a value";
                value = arguments[++i];
            } else {
                value = argument.substr(6);
            }
            if (value.empty()) return "--out needs a folder";
            options.out = value;
        } else if (argument.rfind("--", 0) == 0) {
            return "unknown option '" + argument + "'";
        } else {
            options.files.push_back(argument);
        }
    }
    if (options.files.empty()) return "import needs at least one file of puzzles";
    return "";
}

// The lines of a file, counted ahead for the progress bar; -1 when it cannot be read.
int64_t CountLines(const std::string& path) {
    std::FILE* file = OpenForReading(path);
    if (!file) return -1;
    int64_t lines = 0;
    int last = '\n', ch;
    while ((ch = std::getc(file)) != EOF) {
        if (ch == '\n') ++lines;
        last = ch;
    }
    std::fclose(file);
    return lines + (last != '\n');
}

// The existing library of each level, when the import appends to it: checked first, so that
// what is written stays a sound library.
bool ReadExistingLibraries(const std::string& folder, LibraryContents existing[LibraryLastLevel + 1],
                           ImportFindings& findings) {
    for (int level = LibraryFirstLevel; level <= LibraryLastLevel; ++level) {
        const std::string path = JoinPath(folder, LibraryFileNames[level]);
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
        for (const GeneratedPuzzle& record : existing[level].records) AddKnownPuzzle(findings, record.puzzle);
    }
    return true;
}

// Writes a level's library: its existing records, then the new ones. Gives "" or the failure.
std::string WriteLevel(const std::string& path, int level, const LibraryContents& existing,
                       const std::vector<GeneratedPuzzle>& added) {
    const int64_t count = static_cast<int64_t>(existing.records.size() + added.size());
    if (count > MostRecords) return path + " would hold more than " + std::to_string(MostRecords) + " puzzles";
    const int64_t imported = existing.importedCount + static_cast<int64_t>(added.size());
    LibraryWriter writer;
    std::string error;
    if (!StartLibrary(writer, path, level, static_cast<int32_t>(count), error, static_cast<int32_t>(imported))) return error;
    for (const auto* records : {&existing.records, &added}) {
        for (const GeneratedPuzzle& puzzle : *records)
            if (!AddRecord(writer, puzzle, error)) return error;
    }
    if (!FinishLibrary(writer, error)) return error;
    return "";
}

}  // namespace

int ImportPuzzles(const std::vector<std::string>& arguments) {
    ImportOptions options;
    const std::string problem = ParseImportOptions(arguments, options);
    if (!problem.empty()) return Usage(problem);
    if (options.out.empty()) options.out = DefaultOutputFolder();
    if (options.out.empty()) {
        WriteText(stderr, "gridsmith: cannot find " GRIDSMITH_DEFAULT_OUTPUT_TEXT "; name a folder with --out\n");
        return Failed;
    }
    int64_t totalLines = 0;
    for (const std::string& file : options.files) {
        const int64_t lines = CountLines(file);
        if (lines < 0) {
            WriteText(stderr, "gridsmith: cannot open " + file + "; nothing was written\n");
            return Failed;
        }
        totalLines += lines;
    }
    bool created = false;
    if (!ReadyOutputFolder(options.out, created)) return Failed;

    ImportFindings findings;
    LibraryContents existing[LibraryLastLevel + 1];
    if (!options.replace && !ReadExistingLibraries(options.out, existing, findings)) return Failed;
    Progress progress;
    StartProgress(progress, StandardErrorIsTerminal(), "Import", totalLines);
    int64_t linesRead = 0;
    const auto report = [&](const std::string& message) {
        EndProgress(progress);  // the message gets a line of its own; the bar follows it
        WriteText(stderr, "gridsmith: " + message + "\n");
    };
    const auto afterLine = [&] {
        UpdateProgress(progress, ++linesRead);
        return !InterruptRequested();
    };
    for (const std::string& file : options.files) {
        std::FILE* in = OpenForReading(file);
        const bool read = in && ReadImportLines(in, file, findings, report, afterLine);
        if (in) std::fclose(in);
        if (!read) {
            EndProgress(progress);
            if (InterruptRequested()) {
                WriteText(stderr, "gridsmith: interrupted; nothing was written\n");
                return Interrupted;
            }
            WriteText(stderr, "gridsmith: cannot read " + file + "; nothing was written\n");
            return Failed;
        }
    }
    EndProgress(progress);

    std::vector<std::string> lines;
    for (int level = LibraryFirstLevel; level <= LibraryLastLevel; ++level) {
        const std::vector<GeneratedPuzzle>& added = findings.byLevel[level];
        const std::string path = JoinPath(options.out, LibraryFileNames[level]);
        if (!added.empty()) {
            const std::string failure = WriteLevel(path, level, existing[level], added);
            if (!failure.empty()) {
                WriteText(stderr, "gridsmith: " + failure + "; " + path + " is left as it was\n");
                return InterruptRequested() ? Interrupted : Failed;
            }
        }
        const int64_t held = static_cast<int64_t>(existing[level].records.size() + added.size());
        lines.push_back(std::string(RuleOf(level).name) + " (" + LibraryFileNames[level] + "): " +
                        std::to_string(added.size()) + " added" +
                        (added.empty() ? ", file left as it was" : ", " + std::to_string(held) + " puzzles now"));
    }
    WriteText(stdout, std::string("gridsmith imported into ") + options.out + (options.replace ? ", replacing" : "") + "\n");
    for (const std::string& line : lines) WriteText(stdout, line + "\n");
    WriteText(stdout, std::to_string(findings.skipped) + " skipped as already there, " + std::to_string(findings.refused) +
                          " refused\n");
    return findings.refused > 0 ? Failed : Succeeded;
}
