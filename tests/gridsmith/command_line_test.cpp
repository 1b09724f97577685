// gridsmith's command line as a user meets it: the program run in a child process, its exit
// status, its messages and the files it leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "library/library_format.h"
#include "tests/gridsmith/support.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Record offsets count from zero, so RecordOffset(2) is where a third record would start. A file
// of exactly that size holds the two records asked for and nothing after them.
TEST(CommandLine, OutMakesAMissingFolderWithItsParents) {
    const TempFolder folder;
    const std::string out = folder.Path("new/deeper");
    const ProgramRun run = RunProgram({"--out", out, "--level", "easy", "--count", "2", "--seed", "4"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(out + "/makkelijk.sdb").size(), static_cast<size_t>(RecordOffset(2)));
    EXPECT_TRUE(Contains(run.out, "gridsmith created the folder " + out + " and wrote 1 library into it with seed 4"))
        << run.out;

    // The same command again finds the folder in place, so the summary must drop "created the
    // folder" and say only that it wrote into it.
    const ProgramRun again = RunProgram({"--out", out, "--level", "easy", "--count", "2", "--seed", "4"});
    EXPECT_TRUE(Contains(again.out, "gridsmith wrote 1 library into " + out + " with seed 4")) << again.out;
}

TEST(CommandLine, AnOutFolderThatCannotBeMadeIsNamed) {
    const TempFolder folder;
    WriteWholeFile(folder.Path("file"), {'x'});
    const std::string tooLong(300, 'n');  // beyond any file system's name length
    struct Case {
        std::string out, message;
    };
    // The three cases fail at different depths: the target itself is a file, an ancestor of it is
    // a file, and a parent's name is too long. In the last, the message names the parent that
    // could not be made, not the whole path ending in /sub.
    const Case cases[] = {
        {folder.Path("file"), "gridsmith: " + folder.Path("file") + " is not a folder\n"},
        {folder.Path("file/sub/deeper"),
         "gridsmith: cannot create the folder " + folder.Path("file/sub/deeper") + ": " + folder.Path("file") + " is not a folder\n"},
        {folder.Path(tooLong + "/sub"), "gridsmith: cannot create the folder " + folder.Path(tooLong) + ": File name too long\n"},
    };
    for (const Case& test : cases) {
        const ProgramRun run = RunProgram({"--out", test.out, "--count", "1", "--seed", "1"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, test.message);
    }
    // None of the failed runs may leave a half-made chain of folders behind.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"file"});
}

TEST(CommandLine, HelpAfterEveryCommand) {
    // Help wins wherever it stands, even after options or a file name that would otherwise start
    // work. No a.sdb is made here, so the check command must answer before it needs the file.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--count", "5", "--help"}, {"grade", "--help"}, {"check", "--help"},
          {"check", "a.sdb", "--help"}}) {
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.status, 0) << arguments[0];
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        EXPECT_EQ(run.out.rfind("Usage: gridsmith", 0), 0u) << arguments[0] << ": " << run.out;
    }
}

// The seed of a random run is said at once on standard error, --quiet or not, so that a run
// can be repeated even when it fails before its summary.
TEST(CommandLine, ARandomSeedIsSaidAtTheStart) {
    const TempFolder first, second;
    const ProgramRun run = RunProgram({"--out", first.path, "--level", "medium", "--count", "3", "--quiet"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string prefix = "gridsmith: seed ";
    ASSERT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    // The seed is the text between the prefix and the first comma. Were the comma missing, substr
    // would take the rest of the text and the exact comparison below would fail.
    const std::string seed = run.err.substr(prefix.size(), run.err.find(',') - prefix.size());
    EXPECT_EQ(run.err, prefix + seed + ", drawn at random (--seed " + seed + " makes the same files)\n");
    // The second run goes to its own folder, so that both files exist side by side for the byte
    // comparison.
    EXPECT_EQ(RunProgram({"--out", second.path, "--level", "medium", "--count", "3", "--quiet", "--seed", seed}).status, 0);
    EXPECT_EQ(ReadWholeFile(first.Path("gemiddeld.sdb")), ReadWholeFile(second.Path("gemiddeld.sdb")));

    const ProgramRun seeded = RunProgram({"--out", second.path, "--level", "1", "--count", "1", "--seed", "7"});
    EXPECT_EQ(seeded.err, "") << "a given seed is not said again";
}

TEST(CommandLine, ALaterLevelsFailureNamesTheLevelsReplacedAndTheSeed) {
    const TempFolder folder;
    // A directory under the library's name keeps a file from taking its place even when the tests
    // run as root, which a permission bit would not do.
    ASSERT_EQ(mkdir(folder.Path("moeilijk.sdb").c_str(), 0755), 0);  // the Hard file cannot be replaced
    // Without --level all four levels are made in turn, so Easy and Medium are in place before
    // Hard fails.
    const ProgramRun run = RunProgram({"--out", folder.path, "--count", "2", "--seed", "3", "--quiet"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "gridsmith: makkelijk.sdb and gemiddeld.sdb were already replaced (seed 3); "
                                  "moeilijk.sdb and expert.sdb were not\n"))
        << run.err;
    // Here moeilijk.sdb is still the directory made above. No expert.sdb and no temporary file may
    // be left.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"gemiddeld.sdb", "makkelijk.sdb", "moeilijk.sdb"}));
}

// Temporary files of gridsmith's naming whose writer has ended are removed; nothing else is.
TEST(CommandLine, StaleTemporaryFilesOfEndedRunsAreRemoved) {
    // The child ends at once, and waitpid reaps it. Until then it would be a zombie whose id still
    // counts as a process. _exit keeps the child from running the test program's exit handlers.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string endedId = std::to_string(ended), runningId = std::to_string(getpid());
    const TempFolder folder;
    // Neither the level nor the last number may matter: the run below makes only Easy, yet the
    // Expert leftover must go too.
    const std::vector<std::string> stale = {"makkelijk.sdb." + endedId + "-0.tmp", "expert.sdb." + endedId + "-12.tmp"};
    // Each name but the last departs from a stale one in a single respect, so one that vanishes
    // shows which part of the naming went unchecked.
    const std::vector<std::string> kept = {
        "gemiddeld.sdb." + runningId + "-0.tmp",  // its writer runs
        "notes.txt." + endedId + "-0.tmp",        // not a library's
        "moeilijk.sdb." + endedId + "-0.tmp.old",
        "moeilijk.sdb." + endedId + ".tmp",
        "moeilijk.sdb.x" + endedId + "-0.tmp",
        "moeilijk.sdb.0-0.tmp",  // no process has id 0
        "expert.sdb",
    };
    for (const std::string& name : stale) WriteWholeFile(folder.Path(name), {'s'});
    for (const std::string& name : kept) WriteWholeFile(folder.Path(name), {'k'});
    const ProgramRun run = RunProgram({"--out", folder.path, "--level", "easy", "--count", "1", "--seed", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string& name : stale) {
        EXPECT_TRUE(Contains(run.err, "gridsmith: removed " + name + ", left by a run that has ended\n")) << run.err;
    }
    // The run adds only its finished Easy library. Comparing the whole folder also shows that its
    // own temporary file is gone.
    std::vector<std::string> left = kept;
    left.push_back("makkelijk.sdb");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(folder.Names(), left);
}

}  // namespace
