/** @file lograp_run_test.cpp Whole runs of lograp on scripts: the authored day, a missing event log, the error screen, the grid. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

#include "platform.h"
#include "record_format.h"
#include "run_program.h"

namespace fs = std::filesystem;
namespace rf = replay_format;

namespace {

/** The generated data files "1" to "9". */
testsupport::Files data_files() {
    // Every call reads the files afresh, so a test may change its copy and still compare with
    // data_files() as the untouched original.
    testsupport::Files files;
    for (int n = 1; n <= 9; ++n) {
        const std::string name = std::to_string(n);
        files[name] = testsupport::read_file(fs::path(REPLAY_DATA_DIR) / name);
    }
    return files;
}

/** A palette entry's colour as the screenshot shows it (6-bit values widened to 8 bits). */
std::array<std::uint8_t, 3> rgb(int red, int green, int blue) {
    // The top two bits are repeated at the bottom, so that the full 6-bit range reaches the full
    // 8-bit one: 63 gives 252 + 3 = 255, 21 gives 84 + 1 = 85, and 0 stays 0.
    auto widen = [](int v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); };
    return {widen(red), widen(green), widen(blue)};
}

bool has_trace(const testsupport::Run& r, const std::string& line) {
    // The whole line has to match, so "exit 5" is not found in a trace that holds "exit 53".
    return std::find(r.trace.begin(), r.trace.end(), line) != r.trace.end();
}

testsupport::Image shot(const testsupport::Run& r, const std::string& name) {
    testsupport::Image image;
    // A screenshot that does not load is recorded as a failure under its name, and the test goes
    // on with the image as it is.
    EXPECT_TRUE(testsupport::load_png(r.dir / name, image)) << name;
    return image;
}

const std::string start = "start 08:00:00 20.01.1995\n";

}  // namespace

TEST(LograpRun, TheAuthoredDayFromTitleToQuit) {
    // The waits between the keys give the program time to draw before each screenshot; the last
    // two keys open the quit question and answer it.
    const auto r = testsupport::run_program(LOGRAP_BIN,
                                            start + "wait 200\nshot title.png\nkey Space\nwait 2000\nshot start.png\n"
                                                    "key 6\nwait 1500\nkey 5\nwait 100\nshot midday.png\n"
                                                    "key Escape\nwait 100\nshot quit.png\nkey j\n",
                                            data_files());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has_trace(r, "exit 0"));
    const auto title = shot(r, "title.png");
    EXPECT_EQ(title.at(2, 6), rgb(63, 63, 21)) << "the title bar's yellow outline";
    EXPECT_EQ(title.at(100, 10), rgb(21, 21, 21)) << "the title bar";
    const auto begin = shot(r, "start.png");
    EXPECT_EQ(begin.at(3, 19), rgb(30, 30, 30)) << "the view port's frame";
    EXPECT_EQ(begin.at(300, 100), rgb(21, 21, 21)) << "the schematic's background";
    EXPECT_EQ(begin.at(3, 375), rgb(21, 21, 21)) << "the legend's sample box";
    const auto midday = shot(r, "midday.png");
    int trains = 0;  // pixels of occupied sections (yellow) and of train numbers (green)
    // The loops cover the view port alone, and the yellow counted here has no blue in it, unlike
    // the 63, 63, 21 of the title bar's outline.
    for (int y = 20; y <= 350; ++y)
        for (int x = 4; x <= 638; ++x) trains += midday.at(x, y) == rgb(63, 63, 0) || midday.at(x, y) == rgb(0, 63, 0);
    EXPECT_GT(trains, 20) << "trains are on the line in the middle of the day";
    EXPECT_EQ(shot(r, "quit.png").width, 640);
    // The log is compared byte for byte with a fresh copy of the data, since the run works in its
    // own folder on files it could have changed.
    EXPECT_EQ(r.file("8"), data_files()["8"]) << "the event log is only read";
}

TEST(LograpRun, PlayingTheWholeDayForwardsAndBackBringsEveryFileBackToRecordOne) {
    // The authored day alternates every element between the two states of its pair, so taking the records back
    // one by one must end exactly where a single step forwards from the initial states ends.
    const auto there_and_back = testsupport::run_program(
        LOGRAP_BIN, start + "wait 100\nkey Space\nwait 1000\nkey 6\nwait 30000\nkey 4\nwait 30000\nkey Escape\nkey j\n",
        data_files(), {}, 240);
    // The run to compare with stops after one step forwards, because rewinding leaves record 1
    // applied.
    const auto one_step = testsupport::run_program(LOGRAP_BIN, start + "wait 100\nkey Space\nwait 1000\nkey 8\nwait 100\nkey Escape\nkey j\n",
                                                   data_files());
    ASSERT_EQ(there_and_back.exit_code, 0) << there_and_back.err;
    ASSERT_EQ(one_step.exit_code, 0) << one_step.err;
    for (const char* name : {"1", "2", "3", "4", "5"}) EXPECT_EQ(there_and_back.file(name), one_step.file(name)) << name;
    // This keeps the comparison above from passing for a program that writes no states at all:
    // both runs would then leave the files as they were given.
    EXPECT_NE(one_step.file("4"), data_files()["4"]) << "the element files are rewritten as the states change";
}

TEST(LograpRun, AMissingOrEmptyEventLogIsReportedAndLeavesNoEmptyFile) {
    auto files = data_files();
    files["empty.log"] = "";
    // The log exists as "Day.LOG", so asking for "day.log" fails if names are taken literally and
    // succeeds if their case is changed.
    files["Day.LOG"] = files["8"];
    // A file inside "logs" makes that name a folder in the run's directory.
    files["logs/day.log"] = files["8"];
    auto without_log = files;
    without_log.erase("8");
    auto empty_log = files;
    empty_log["8"] = "";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // This is a reference to one of the sets of files above, which must therefore outlive the
        // table.
        const testsupport::Files& files;
        std::string log;
        // An empty log named on the command line is deleted, but the empty default "8" stays, and
        // so does a named one that also serves as the script.
        bool exists_after;
        std::string error;  ///< the line on standard error
        testsupport::Env env = {};
    } cases[] = {
        {"a named log that does not exist", {"nosuch.log"}, files, "nosuch.log", false,
         "lograp: het logbestand nosuch.log is niet gevonden.\n"},
        {"a named empty log, which is deleted", {"empty.log"}, files, "empty.log", false,
         "lograp: het logbestand empty.log is leeg.\n"},
        {"a name is opened as it is written", {"day.log"}, files, "day.log", false,
         "lograp: het logbestand day.log is niet gevonden.\n"},
        {"a folder of that name is left alone", {"logs"}, files, "logs", true,
         "lograp: het logbestand logs is geen bestand.\n"},
        {"the default log is tested the same way", {}, without_log, "8", false,
         "lograp: het logbestand 8 is niet gevonden.\n"},
        {"an empty default log", {}, empty_log, "8", true, "lograp: het logbestand 8 is leeg.\n"},
        {"a named empty log that is also the script is kept", {"empty.log"}, files, "empty.log", true,
         "lograp: het logbestand empty.log is leeg.\n", {{"STELVORA_SCRIPT", "empty.log"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r =
            testsupport::run_program(LOGRAP_BIN, start + "wait 100\nshot gone.png\nkey Space\n", c.files, c.args, 120, c.env);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(has_trace(r, "tone 800 5"));
        EXPECT_EQ(r.err, c.error);
        EXPECT_EQ(r.has_file(c.log), c.exists_after);
        // Start-up writes the reset states into the element files, so the log has to be tested
        // before that for file "1" to stay as it was.
        EXPECT_EQ(r.file("1"), files["1"]) << "nothing else is touched";
    }
    // The same file under its exact name is replayed, which shows that the "day.log" case fails on
    // the spelling and not on the contents.
    const auto named = testsupport::run_program(LOGRAP_BIN, start + "wait 100\nkey Space\nwait 500\nkey Escape\nkey j\n",
                                                files, {"Day.LOG"});
    EXPECT_EQ(named.exit_code, 0) << named.err;
}

TEST(LograpRun, AScriptUsedUpOnAFailureScreenEndsWithTheStatusOfThatFailure) {
    // Each script ends while the failure's screen waits for its key; the key would have ended the run with the
    // status that the used-up script must give as well.
    auto files = data_files();
    // The set is copied before the name is taken out, so one case does not lose a file to another.
    auto without = [&files](const char* name) {
        auto changed = files;
        changed.erase(name);
        return changed;
    };
    auto cut_initial_states = files;
    // One state without the dashed lines that divide the groups makes the reader run into the end
    // of the file, which is error 62.
    cut_initial_states["9"] = "A,V\n";
    const struct {
        const char* name;
        testsupport::Files files;
        std::vector<std::string> args;
        const char* keys;  ///< the keys the run takes before its failure
        int status;
    } cases[] = {
        {"the error screen of a missing element file", without("1"), {}, "", 53},
        {"the error screen of initial states cut short", cut_initial_states, {}, "key Space\n", 62},
        {"the default event log missing", without("8"), {}, "", 1},
        {"a named event log missing", files, {"nosuch.log"}, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No key follows the last wait, so the script runs out while the failure's screen is still
        // waiting.
        const auto r = testsupport::run_program(LOGRAP_BIN, start + "wait 100\n" + c.keys + "wait 2000\n", c.files, c.args);
        EXPECT_EQ(r.exit_code, c.status) << r.err;
        // Asserted and not just expected, because back() on an empty trace is undefined.
        ASSERT_FALSE(r.trace.empty());
        EXPECT_EQ(r.trace.back(), "exit " + std::to_string(c.status));
    }
}

TEST(LograpRun, AMissingElementFileEndsOnTheErrorScreenWithoutCreatingIt) {
    auto files = data_files();
    files.erase("3");
    const auto r = testsupport::run_program(LOGRAP_BIN, start + "wait 100\nkey Space\nwait 100\nshot error.png\nkey Space\n", files);
    EXPECT_EQ(r.exit_code, 53);
    EXPECT_TRUE(has_trace(r, "exit 53"));
    // The number is printed with a blank in the place of its sign and another behind it, hence two
    // spaces before 53 and one after.
    EXPECT_NE(r.err.find("Foutnummer =  53 "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("FILE NOT FOUND"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Druk een toets voor einde..."), std::string::npos) << r.err;
    // The element files are rewritten during a replay, so opening one in a way that creates it
    // would leave an empty "3" behind.
    EXPECT_FALSE(r.has_file("3"));
    const auto error = shot(r, "error.png");
    EXPECT_EQ(error.height, 350) << "the error screen is in the 640 x 350 mode";
}

TEST(LograpRun, AFileThatIsNoRegularFileIsHandledAsADirectoryInItsPlaceAndNeverWaitedOn) {
    // A FIFO that nothing writes to would hold up a program that opens it to read for ever.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* shown;  ///< on standard error
    } cases[] = {
        {"1", {}, 75, "PATH/FILE ACCES ERROR"},  // a record file, as "2" to "5"
        {"6", {}, 75, "PATH/FILE ACCES ERROR"},  // a text file, as "7"
        {"9", {}, 0, ""},  // initial states are skipped, as a folder "9" is, and nothing is said
        {"8", {}, 1, "lograp: het logbestand 8 is geen bestand.\n"},
        {"day.log", {"day.log"}, 1, "lograp: het logbestand day.log is geen bestand.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto files = data_files();
        // The pipe takes the place of the data file of that name, or is added beside the nine
        // files in the case of "day.log".
        files[c.name] = testsupport::fifo();
        const auto r =
            testsupport::run_program(LOGRAP_BIN, start + "wait 100\nkey Space\nwait 2000\n", files, c.args, 20);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, c.status) << r.err;
        // An empty `shown` asks for more than the others: nothing at all may appear on standard
        // error. A find() for an empty text would succeed on any output.
        if (*c.shown) EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
        else EXPECT_EQ(r.err, "");
        // The name must still lead to a pipe, so it was neither deleted nor replaced by a regular
        // file.
        EXPECT_TRUE(fs::is_fifo(r.dir / c.name)) << "left as it was";
    }
}

TEST(LograpRun, AnErrorOfOneOfItsFilesNamesTheFileAndWhyOnStandardError) {
    // The data files with `name` taken out and `instead` put in.
    auto replaced = [](const std::string& name, const testsupport::Files& instead) {
        auto files = data_files();
        // The old entry has to go first, since insert() keeps an entry that already exists: a pipe
        // for "5" would be ignored while the data's "5" was still in the set.
        files.erase(name);
        files.insert(instead.begin(), instead.end());
        return files;
    };
    auto labels = data_files();
    // The x of 40000 lies above 32767, the largest signed 16-bit number. The file itself reads
    // without trouble, so the error names no file.
    labels["7"] += "Ver weg,,40000,-500,0\n";
    const struct {
        const char* name;
        testsupport::Files files;
        int status;
        // The system's reasons come from strerror(), so the expected text follows the wording of
        // the library the test runs with.
        std::vector<std::string> lines;  ///< the failure lines on standard error
    } cases[] = {
        {"a missing section file", replaced("1", {}), 53, {std::string("lograp: 1: ") + std::strerror(ENOENT)}},
        {"a missing label file", replaced("7", {}), 53, {std::string("lograp: 7: ") + std::strerror(ENOENT)}},
        {"a folder for the switch file", replaced("3", {{"3/inhoud", "x"}}), 75,
         {std::string("lograp: 3: ") + std::strerror(EISDIR)}},
        {"a FIFO for the element file", replaced("5", {{"5", testsupport::fifo()}}), 75,
         {"lograp: 5: not a regular file"}},
        {"an element file that leads to the event log, which is never written", replaced("5", {{"5", testsupport::link_to("8")}}),
         75, {"lograp: 5: PATH/FILE ACCES ERROR"}},
        {"a drawing file whose reading fails", replaced("6", {{"6", testsupport::unreadable_file()}}), 57,
         {std::string("lograp: 6: ") + std::strerror(EIO)}},
        {"initial states cut short: no system error, the screen's name of it", replaced("9", {{"9", "A,V\n"}}), 62,
         {"lograp: 9: INPUT PAST END OF FILE"}},
        {"an overflow is no error of a file", labels, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r =
            testsupport::run_program(LOGRAP_BIN, start + "wait 100\nkey Space\nwait 2000\n", c.files, {}, 20);
        EXPECT_EQ(r.exit_code, c.status) << r.err;
        std::vector<std::string> lines;
        std::istringstream err(r.err);
        // Standard error also carries the text of the error screen, so the lines with the
        // program's prefix are picked out; comparing the whole list then catches a line too many
        // as well as a missing one.
        for (std::string line; std::getline(err, line);)
            if (line.starts_with("lograp: ")) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << r.err;
    }
}

TEST(LograpRun, AnElementFileOrEventLogBeyondTheBoundIsRefusedBeforeARecordIsReadOrWritten) {
    // Every record file is larger than any station's records by far once it passes the bound of the text files; a
    // sparse file of that size holds nothing, and the reset would rewrite it record by record.
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {{"1", {}}, {"2", {}}, {"3", {}}, {"4", {}}, {"5", {}}, {"8", {}}, {"day.log", {"day.log"}}};
    // One byte over the bound is the smallest size that must be refused; the run at the end of
    // this test uses the bound itself.
    const std::uintmax_t too_large = plat::largest_whole_file + 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto files = data_files();
        files[c.name] = testsupport::sparse_file(too_large);
        const auto r = testsupport::run_program(LOGRAP_BIN, start + "wait 100\nkey Space\nwait 2000\n", files, c.args);
        EXPECT_EQ(r.exit_code, 7) << r.err;
        // The line that names the file has to come first, ahead of the text of the error screen.
        EXPECT_TRUE(r.err.starts_with("lograp: " + std::string(c.name) + ": " + std::strerror(EFBIG) + "\n")) << r.err;
        EXPECT_NE(r.err.find("OUT OF MEMORY"), std::string::npos) << r.err;
        struct stat st {};
        // The size and the blocks in use are asked of the file system, which avoids reading a file
        // of this size.
        ASSERT_EQ(::stat((r.dir / c.name).c_str(), &st), 0);
        EXPECT_EQ(static_cast<std::uintmax_t>(st.st_size), too_large);
        // The file starts as one large hole, so a record written into it would take up disk blocks
        // even if the size stayed the same.
        EXPECT_EQ(st.st_blocks, 0) << "not a record written into it";
        // The other element files must be unchanged too: if "5" is too large, "1" to "4" may not
        // have been reset before that is found out.
        for (const char* name : {"1", "2", "3", "4", "5"}) {
            if (name == std::string(c.name)) continue;
            EXPECT_EQ(r.file(name), data_files()[name]) << name << " is untouched";
        }
    }
    auto files = data_files();
    // The bound is inclusive, so a log of exactly this size has to be accepted.
    files["8"] = testsupport::sparse_file(plat::largest_whole_file);
    const auto r = testsupport::run_program(LOGRAP_BIN, start + "wait 100\nkey Space\nwait 500\nkey Escape\nkey j\n", files);
    EXPECT_EQ(r.exit_code, 0) << "a log of the largest size is replayed: " << r.err;
}

TEST(LograpRun, ALabelBeyondTheSixteenBitRangeEndsOnTheOverflowErrorScreen) {
    auto files = data_files();
    files["7"] += "Ver weg,,40000,-500,0\n";
    // The first Space ends the prompt at start-up, the second the error screen.
    const auto r = testsupport::run_program(LOGRAP_BIN, start + "wait 100\nkey Space\nwait 500\nkey Space\n", files);
    EXPECT_EQ(r.exit_code, 6);
    EXPECT_NE(r.err.find("Foutnummer =  6 "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("OVERFLOW"), std::string::npos) << r.err;
}

TEST(LograpRun, AMissingInitialStateFileIsSkippedAndNotCreated) {
    auto files = data_files();
    files.erase("9");
    // The quit question is answered with a capital J here and a small one in other runs; both end
    // the program.
    const auto r = testsupport::run_program(LOGRAP_BIN, start + "wait 100\nkey Space\nwait 500\nkey Escape\nkey J\n", files);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(r.has_file("9"));
    // The reset writes this text into bytes 21 to 26 of the first window's record, and without
    // file "9" nothing replaces it.
    EXPECT_EQ(r.file("4").substr(21, 6), "##??##") << "without initial states the windows stay undetermined";
}

TEST(LograpRun, LowerCaseSlashLDrawsTheCoordinateGrid) {
    const std::string script = start + "wait 100\nkey Space\nwait 1000\nshot grid.png\nkey Escape\nkey j\n";
    // Both runs use one script and the same data, so the argument alone can account for a
    // difference between the screenshots.
    const auto with_grid = testsupport::run_program(LOGRAP_BIN, script, data_files(), {"/l"});
    const auto without = testsupport::run_program(LOGRAP_BIN, script, data_files());
    ASSERT_EQ(with_grid.exit_code, 0);
    // x 2400 of the data is a multiple of 100: at the start shift -2380 it stands at view x 20, screen x 24;
    // screen y 305 lies between two horizontal lines.
    EXPECT_EQ(shot(with_grid, "grid.png").at(24, 305), rgb(63, 63, 63));
    // Screen x 34 is view x 30 and so x 2410 of the data: a line at a multiple of 10 that is not
    // one of 100 is drawn in a darker grey.
    EXPECT_EQ(shot(with_grid, "grid.png").at(34, 305), rgb(42, 42, 42));
    // Without the argument the same pixel shows the background, so the white above comes from the
    // grid and not from the schematic.
    EXPECT_EQ(shot(without, "grid.png").at(24, 305), rgb(21, 21, 21));
}
