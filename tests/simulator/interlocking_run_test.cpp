/** @file interlocking_run_test.cpp Whole runs of kwah: a route set with F1 and two clicks, and its train's run. */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_support_paths.h"

namespace {

using Lines = std::vector<std::string>;

std::string kwah() { return joined({STELVORA_BIN_DIR, "/kwah"}); }

/** The station's configuration with a timetable of one movement that has already happened at 08:30: train 4711
 *  (composition mP, length 2, speed 140) stands on track "52". */
testsupport::Files one_train_on_52()
{
    const std::string dir = joined({STELVORA_SOURCE_DIR, "/assets/station_a/"});
    return {{"rereredo.ini", testsupport::read_file(dir + "rereredo.ini")},
            {"RODEVO00.DRG", "4711,1,0800,0758,7,5,1,140,0\n"}};
}

const char* const start_at_0830 =
    "start 08:25:00 02.03.2026\nwait 200\nkey Delete\nkey Delete\nkey Delete\nkey Delete\ntype 0830\nkey Enter\n"
    "wait 3000\n";

/** The log's event lines of the interlocking (routes, signals, trains, sections), without their time stamps. */
Lines interlocking_lines(const std::string& log)
{
    Lines out;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 10 || line[2] != ':' || line[8] != ';') continue;
        const std::string event = line.substr(10);
        for (const char* label : {"RIJWEG :", "SEIN   :", "TREIN  :", "SECTIE :", "FOUT   :"})
            if (event.rfind(label, 0) == 0) out.push_back(event);
    }
    return out;
}

TEST(InterlockingRun, RouteByF1AndTwoClicksAndTheTrainRunningOverIt)
{
    // "52" (window at 33, 100) to "TC1" (window at 186, 30): the depot route clears as one into an occupied track.
    const std::string script = joined({start_at_0830,
                                       "key F1\nwait 200\nclick 40 102\nwait 300\nclick 195 32\nwait 120000\n"});
    const auto run = testsupport::run_program(kwah(), script, one_train_on_52());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(interlocking_lines(run.file("RODEVO00.LOG")),
              (Lines{
                  "RIJWEG : gevraagd van 52 naar TC1",
                  "RIJWEG : ingesteld van 52 naar TC1",
                  "SEIN   : nummer: 20 kwam uit de stand stop.",
                  "SECTIE : wissel 11 werd bezet",
                  "SEIN   : nummer: 20 werd rood.",
                  "TREIN  : nummer 4711 ging van spoor 52 naar TC1",
                  "SECTIE : wissel 13a werd bezet",
                  "SECTIE : spoor 52 werd vrij",
                  "SECTIE : wissel 11 werd vrij",
                  "SECTIE : wissel 37b werd bezet",
                  "SECTIE : wissel 13a werd vrij",
                  "SECTIE : wissel 39a werd bezet",
                  "SECTIE : wissel 37b werd vrij",
                  "SECTIE : wissel 39b werd bezet",
                  "SECTIE : wissel 39a werd vrij",
                  "SECTIE : wissel 41 werd bezet",
                  "SECTIE : spoor TC1 werd bezet door trein 4711",
                  "SECTIE : wissel 39b werd vrij",
                  "SECTIE : wissel 41 werd vrij",
              }));
}

TEST(InterlockingRun, RefusalShownInRedAndRevokeByF3)
{
    // "52" to "13" (window at 509, 198) has no route; then the route to "TC1" is set and revoked with F3 and one
    // click on "52".
    const std::string script = joined({start_at_0830,
                                       "key F1\nwait 200\nclick 40 102\nwait 300\nclick 515 200\nwait 500\nshot refused.png\n"
                                       "key F1\nwait 200\nclick 40 102\nwait 300\nclick 195 32\nwait 1000\n"
                                       "key F3\nwait 200\nclick 40 102\nwait 2000\n"});
    const auto run = testsupport::run_program(kwah(), script, one_train_on_52());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const Lines lines = interlocking_lines(run.file("RODEVO00.LOG"));
    EXPECT_EQ(lines, (Lines{
                         "RIJWEG : gevraagd van 52 naar 13",
                         "FOUT   : FOUT: Rijweg van spoor 52 naar spoor 13 bestaat niet!",
                         "RIJWEG : gevraagd van 52 naar TC1",
                         "RIJWEG : ingesteld van 52 naar TC1",
                         "RIJWEG : herroepen gevraagd van 52 naar TC1",
                         "RIJWEG : herroepen van 52 naar TC1",
                     }));
    testsupport::Image shot;
    ASSERT_TRUE(testsupport::load_png(run.dir / "refused.png", shot));
    const auto fill = shot.at(62, 238);
    EXPECT_EQ(fill, shot.at(637, 232)) << "the message line is filled in one colour";
    EXPECT_GT(fill[0], fill[1]);
    EXPECT_GT(fill[0], fill[2]) << "the refusal is shown on red";
}

TEST(InterlockingRun, ControlDepartmentHoldsTheInterlockingFor132Seconds)
{
    // The Storingen tab (title at x 250 of the tab bar) and its button "AFDELING STURING" (x above 470, y 301 to
    // 329); a route command while the department works, one after it, and the button with a route set.
    const std::string route = "key F1\nwait 200\nclick 40 102\nwait 300\nclick 195 32\nwait 1000\n";
    const std::string script = joined({start_at_0830, "click 250 250\nwait 200\nclick 500 310\nwait 500\n", route,
                                       "wait 133000\n", route, "click 500 310\nwait 500\n"});
    const auto run = testsupport::run_program(kwah(), script, one_train_on_52());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    Lines lines;
    for (const std::string& line : interlocking_lines(run.file("RODEVO00.LOG")))
        if (line.rfind("RIJWEG", 0) == 0 || line.rfind("FOUT", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, (Lines{
                         "FOUT   : PAS OP: Afdeling Sturing werkt aan de beveiliging!",
                         "RIJWEG : gevraagd van 52 naar TC1",
                         "RIJWEG : ingesteld van 52 naar TC1",
                         "FOUT   : Er zijn nog seinen geactiveerd of uit de stand 'stop'!",
                     }));
    EXPECT_NE(run.file("RODEVO00.LOG").find("Bericht: Afdeling Sturing gaat aan 't werk. Wacht nog 132 seconden!"),
              std::string::npos);
    EXPECT_NE(std::find(run.trace.begin(), run.trace.end(), "bell"), run.trace.end());
}

}  // namespace
