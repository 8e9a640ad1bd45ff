/** @file kwhvs_run_test.cpp Whole runs of kwhvs on scripts: a route over the road that clears only once the
 *  crossing is closed and locked, a train through the station over the crossing, and an evening at double speed
 *  up to the end of the day. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "run_program.h"
#include "../test_support_paths.h"

namespace {

using testsupport::Files;

Files station_b_files()
{
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(joined({STELVORA_SOURCE_DIR, "/assets/station_b"})))
        files[entry.path().filename().string()] = testsupport::read_file(entry.path());
    return files;
}

std::string kwhvs() { return joined({STELVORA_BIN_DIR, "/kwhvs"}); }

const char* const clear_field = "key Delete\nkey Delete\nkey Delete\nkey Delete\n";

/** The log lines after the start line, without their time stamps. */
std::vector<std::string> events(const std::string& log)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t stamp = line.find("; ");
        if (stamp != std::string::npos) out.push_back(line.substr(stamp + 2));
        at = end + 1;
    }
    return out;
}

TEST(KwhvsRun, RouteOverTheRoadClearsOnlyWithTheCrossingLocked)
{
    // F1, "B" then "2"; the route is set with the crossing open and its signal stays at stop. "OVERWEG DICHT":
    // the barriers come down, but the area was already in use, so the crossing is closed, not locked, and the
    // signal still stays at stop. "OVERWEG VAST" locks it and the signal clears; "OVERWEG OPEN" is refused.
    const std::string script = joined({"start 06:00:00\n", clear_field,
                               "type 0600\nkey Enter\nwait 2000\nkey F1\nclick 30 116\nwait 500\nclick 215 116\n"
                               "wait 10000\nclick 520 422\nwait 70000\nshot closed.png\nclick 520 442\nwait 3000\n"
                               "click 520 402\nwait 2000\n"});
    const auto run = testsupport::run_program(kwhvs(), script, station_b_files());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> expected = {
        "RIJWEG : gevraagd van B naar 2",
        "RIJWEG : ingesteld van B naar 2",
        "SEIN   : nummer: 2 kwam uit de stand stop.",
        "FOUT   :  Overweg is vergrendeld!",
    };
    EXPECT_EQ(events(run.file("RERADO00.LOG")), expected);
}

TEST(KwhvsRun, TrainFromNdbRunsOverTheLockedCrossingToUt)
{
    // "OVERWEG DICHT" first; once the barriers are down the composite route "B" - "2" - "F" locks the crossing
    // at once. IC 2112 comes in from Ndb, runs through to "F", and the crossing, free again, opens.
    const std::string script = joined({"start 06:00:00\n", clear_field,
                               "type 0600\nkey Enter\nwait 2000\nclick 520 422\nwait 70000\nkey F1\n"
                               "click 30 116\nwait 500\nclick 587 116\nwait 400000\nclick 520 402\nwait 10000\n"});
    const auto run = testsupport::run_program(kwhvs(), script, station_b_files());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = events(run.file("RERADO00.LOG"));
    const std::vector<std::string> expected = {
        "RIJWEG : ingesteld van B naar 2",
        "RIJWEG : ingesteld van 2 naar F",
        "SEIN   : nummer: 2 kwam uit de stand stop.",
        "SECTIE : spoor B werd bezet door trein 2112",
        "TREIN  : nummer 2112 ging van spoor B naar 2",
        "SECTIE : spoor 2 werd bezet door trein 2112",
        "SECTIE : spoor B werd vrij",
        "TREIN  : nummer 2112 ging van spoor 2 naar F",
        "SECTIE : spoor F werd bezet door trein 2112",
    };
    std::size_t at = 0;
    for (const std::string& line : lines)
        if (at < expected.size() && line == expected[at]) ++at;
    EXPECT_EQ(at, expected.size()) << "missing from the log in this order: " << (at < expected.size() ? expected[at] : "");
    for (const std::string& line : lines) EXPECT_EQ(line.find("FOUT"), std::string::npos) << line;
}

// A read error is never a crash: the configuration ends on the fatal screen, the timetable's reading just ends.
TEST(KwhvsRun, AFileWhoseReadingFailsIsAFailureOfItsOwnNeverACrash)
{
    const std::string io_error = std::strerror(EIO);
    const struct {
        const char* name;
        const char* file;
        bool runs;        // whether the run goes on to the panel and the quit question
        int exit_code;
        std::string err;  // all that standard error says
    } cases[] = {
        {"the configuration", "kwhvs.ini", false, 1,
         "Fout met file >>KWHVS.INI<< staat niet in directory? (" + io_error + ")\n"},
        {"the timetable", "RERADO00.DRG", true, 0,
         "kwhvs: dienstregeling RERADO00.DRG niet verder gelezen (" + io_error + ")\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files = station_b_files();
        files[c.file] = testsupport::unreadable_file();
        const std::string quit = testsupport::simulator_day_and_quit("1000");
        const auto run = testsupport::run_program(kwhvs(), joined({"start 10:00:00\n", c.runs ? quit : ""}), files);
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.err, c.err);
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back(), joined({"exit ", std::to_string(c.exit_code)}));
    }
}

TEST(KwhvsRun, DoubleSpeedDayEndsAtMidnight)
{
    // Start at 23:00, the latest start; the Simulatie tab's speed button; an hour at double speed is half an hour.
    const std::string script = joined({"start 12:00:00\n", clear_field,
                               "type 2300\nkey Enter\nwait 1000\nclick 520 252\nwait 500\nclick 490 447\n"
                               "wait 1810000\nkey Enter\nwait 500\nkey x\n"});
    const auto run = testsupport::run_program(kwhvs(), script, station_b_files(), {}, 200);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(std::find(run.trace.begin(), run.trace.end(), "alert De tijd is nu 24:00. Programma stopt! -> 1"),
              run.trace.end());
    EXPECT_EQ(run.trace.back(), "exit 0");
    EXPECT_NE(run.file("RERADO00.LOG").find("trein 5647"), std::string::npos) << "the last trains came in";
}

}  // namespace
