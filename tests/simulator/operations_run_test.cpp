/** @file operations_run_test.cpp Whole runs of kwah on scripts: a train brought in over an approach chain, a depot
 *  locomotive asking by radio, the message confirmed, and the end of the day at 24:00. */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "run_program.h"
#include "test_support_paths.h"

namespace {

/** The configuration and manual of station A with a timetable of our own. */
testsupport::Files files_with_timetable(const std::string& timetable)
{
    const std::string assets = joined({STELVORA_SOURCE_DIR, "/assets/"});
    return {{"rereredo.ini", testsupport::read_file(assets + "station_a/rereredo.ini")},
            {"gidsl.txt", testsupport::read_file(assets + "gidsl.txt")},
            {"RODEVO00.DRG", timetable}};
}

std::string kwah() { return joined({STELVORA_BIN_DIR, "/kwah"}); }

std::string start_at(const std::string& time)
{
    return "start 08:15:00 02.03.2026\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\ntype " + time +
           "\nkey Enter\n";
}

long count(const testsupport::Run& run, const std::string& line)
{
    return std::count(run.trace.begin(), run.trace.end(), line);
}

/** The event lines of the log without their time stamps. */
std::vector<std::string> events(const std::string& log)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < log.size()) {
        const std::size_t end = log.find("\r\n", pos);
        const std::string line = log.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? log.size() : end + 2;
        const std::size_t mark = line.find("; ");
        if (mark != std::string::npos && line.find("sternummer") == std::string::npos) out.push_back(line.substr(mark + 2));
    }
    return out;
}

TEST(OperationsRun, ArrivalOverChainThreeAndALocomotiveFromTheDepot)
{
    const std::string timetable = "5001,4,0832,0831,45,20,1,120,0\r\n5002,3,0832,0831,24,44,0,100,0\r\n";
    const std::string script = start_at("0830") +
                               "wait 75000\nkey m\nwait 2000\nshot comm.png\nclick 260 455\nwait 150000\n"
                               "key Escape\nkey Enter\nwait 200\n";
    const auto run = testsupport::run_program(kwah(), script, files_with_timetable(timetable));
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(count(run, "tone 300 5"), 1) << "one chime for the one arriving train";
    EXPECT_EQ(count(run, "tone 1400 1"), 6) << "the radio call announced once, then read within 20 s";
    const std::vector<std::string> expected = {
        "SECTIE : spoor Ahp1 werd bezet door trein 5001", "SECTIE : spoor TC2 werd bezet door trein 5002",
        "SECTIE : spoor Ahp2 werd bezet door trein 5001", "SECTIE : spoor Ahp1 werd vrij",
        "SECTIE : spoor E werd bezet door trein 5001",    "SECTIE : spoor Ahp2 werd vrij",
    };
    std::vector<std::string> got = events(run.file("RODEVO00.LOG"));
    EXPECT_EQ(got, expected);

    // The Communicatie tab shows the radio call in yellow on row 36 (y 280 to 287).
    testsupport::Image comm;
    ASSERT_TRUE(testsupport::load_png(run.dir / "comm.png", comm));
    int yellow = 0;
    for (int y = 280; y <= 287; ++y)
        for (int x = 8; x < 400; ++x) yellow += comm.at(x, y) == std::array<std::uint8_t, 3>{255, 255, 0};
    EXPECT_GT(yellow, 100);
}

TEST(OperationsRun, TheDayEndsAtMidnight)
{
    std::string script = start_at("2230") + "wait 500\n";
    for (int i = 0; i < 30; ++i) script += "key ]\n";  // 2260: the next tick makes it 2300
    script += "wait 1100\n";
    for (int i = 0; i < 59; ++i) script += "key ]\n";
    script += "wait 61000\nkey Enter\nwait 500\nkey x\n";
    const auto run = testsupport::run_program(kwah(), script, files_with_timetable(""));
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(count(run, "alert Tijd is 24:00 simulatie gestopt -> 1"), 1);
    EXPECT_EQ(run.trace.back(), "exit 0");
    EXPECT_NE(run.file("RODEVO00.LOG").find(" Einde programma."), std::string::npos) << "the log is closed";
}

}  // namespace
