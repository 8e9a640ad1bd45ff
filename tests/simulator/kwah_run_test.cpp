/** @file kwah_run_test.cpp Whole runs of kwah on scripts: title screen, start time, panel, quit question, exit. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "run_program.h"
#include "test_support_paths.h"

namespace {

using testsupport::Files;
using testsupport::Image;

// Reads each entry of station A's asset directory into a map keyed by bare file name. The map is
// returned by value, so a test can replace, add or erase files in its own copy without touching
// the assets or another case.
Files station_a_files()
{
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(joined({STELVORA_SOURCE_DIR, "/assets/station_a"})))
        files[entry.path().filename().string()] = testsupport::read_file(entry.path());
    return files;
}

std::string kwah() { return joined({STELVORA_BIN_DIR, "/kwah"}); }

// Compares whole trace lines, not parts of them, so the refusal tone "tone 100 5" is not found in
// a run that only sounded the fatal "tone 100 10".
bool has_line(const testsupport::Run& run, const std::string& line)
{
    return std::find(run.trace.begin(), run.trace.end(), line) != run.trace.end();
}

// Widens 6-bit colour components (0 to 63) to the 8 bits of a PNG by repeating the top two bits at
// the bottom: 63 gives 252 | 3 = 255, 20 gives 80 | 1 = 81, and 0 stays 0. A plain shift would
// leave white at 252 and fail the exact comparisons.
std::array<std::uint8_t, 3> rgb(int r6, int g6, int b6)
{
    auto eight = [](int v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); };
    return {eight(r6), eight(g6), eight(b6)};
}

// Empties the start time field, which opens with the wall clock's time already in its four places.
// It has to come before the typing in a script, so that the entry consists of the typed characters
// alone.
const char* const clear_field = "key Delete\nkey Delete\nkey Delete\nkey Delete\n";

TEST(KwahRun, TitleScreenStartTimePanelAndQuit)
{
    // The wall clock of 08:15 and the typed 0830 differ on purpose: the title shot must show the
    // offered time, while the run starts at the typed one. Each shot follows a wait, so that the
    // screen is drawn before it is saved.
    const std::string script = joined({"start 08:15:00 02.03.2026\nwait 200\nshot title.png\n", clear_field,
                                       "type 0830\nkey Enter\nwait 3000\nshot panel.png\n"
                                       "key Escape\nwait 200\nshot quit.png\nkey Enter\nwait 200\nshot exit.png\nkey x\n"});
    const auto run = testsupport::run_program(kwah(), script, station_a_files());
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The number after the arrow is the answer chosen. Enter alone takes the first one, which
    // stops the program; moving right first gives 2, as the test of "Nee" below shows.
    EXPECT_TRUE(has_line(run, "alert Wilt U het programma echt stoppen? -> 1"));
    EXPECT_EQ(run.trace.back(), "exit 0");
    EXPECT_FALSE(has_line(run, "tone 100 5")) << "0830 is a valid start time";

    Image title, panel, exit_screen;
    // The size is asserted before a pixel is read, because the coordinates below only make sense
    // on a 640 by 480 screen.
    ASSERT_TRUE(testsupport::load_png(run.dir / "title.png", title));
    ASSERT_EQ(title.width, 640);
    ASSERT_EQ(title.height, 480);
    EXPECT_EQ(title.at(0, 0), rgb(63, 63, 63)) << "the white edge outline";
    EXPECT_EQ(title.at(320, 300), rgb(20, 20, 20)) << "the grey screen";
    // The offered start time 0815 stands at column 45, row 10 in yellow on black.
    int yellow = 0;
    // Characters are 8 by 16 pixels and counted from 1: column 45 begins at x = 44 * 8 = 352 and
    // row 10 at y = 9 * 16 = 144. Four digits are 32 pixels wide, hence 352 to 383. Counting
    // yellow pixels shows that digits stand there without tying the test to their exact shapes.
    for (int y = 144; y < 160; ++y)
        for (int x = 352; x < 384; ++x) yellow += title.at(x, y) == rgb(63, 63, 0);
    EXPECT_GT(yellow, 30);

    ASSERT_TRUE(testsupport::load_png(run.dir / "panel.png", panel));
    EXPECT_EQ(panel.at(62, 231), rgb(20, 20, 20)) << "the idle message line";

    ASSERT_TRUE(testsupport::load_png(run.dir / "exit.png", exit_screen));
    EXPECT_EQ(exit_screen.at(0, 0), rgb(63, 63, 63));

    const std::string log = run.file("RODEVO00.LOG");
    // The log opens with the date given on the script's start line, so the result does not depend
    // on the day the test is run.
    EXPECT_EQ(log.substr(0, 10), "02.03.2026");
    EXPECT_NE(log.find(" Begin programma.\r\n"), std::string::npos);
    // The closing line is followed by five empty lines, all with CR LF ends: six line ends in a
    // row.
    EXPECT_NE(log.find(" Einde programma.\r\n\r\n\r\n\r\n\r\n\r\n"), std::string::npos);
}

// Probes the edges of the accepted range: 2230 is the latest time taken and 2231 is refused,
// minutes stop short of 60, and a sign or a point is no digit. Three digits are enough, as 830
// shows. No script here answers the quit question, yet each run must end with status 0 when its
// script is used up.
TEST(KwahRun, InvalidStartTimesAreRefusedWithALowTone)
{
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"2231", true}, {"1260", true}, {"", true},    {"-130", true},
                 {"1.30", true}, {"0000", false}, {"2230", false}, {"830", false}};
    for (const auto& c : cases) {
        // For the empty entry the type line is left out altogether, so that Enter meets a field
        // that was only cleared.
        const std::string typed = *c.typed ? joined({"type ", c.typed, "\n"}) : "";
        const std::string script = joined({"start 23:50:00\n", clear_field, typed, "key Enter\nwait 500\n"});
        const auto run = testsupport::run_program(kwah(), script, station_a_files());
        EXPECT_EQ(run.exit_code, 0) << c.typed;
        // Compared with the expected flag rather than just looked for, so a tone on a valid time
        // fails as well as a missing tone on an invalid one.
        EXPECT_EQ(has_line(run, "tone 100 5"), c.refused) << '"' << c.typed << '"';
    }
}

// The question is raised twice with End. The first time Right moves to the second answer and Enter
// gives 2; the second time Enter alone gives 1 and ends the run.
TEST(KwahRun, ChoosingNeeKeepsTheSimulationRunning)
{
    const std::string script = joined({"start 10:00:00\n", clear_field,
                                       "type 1000\nkey Enter\nwait 500\nkey End\nwait 100\nkey Right\n"
                                       "key Enter\nwait 500\nkey End\nwait 100\nkey Enter\nwait 100\nkey x\n"});
    const auto run = testsupport::run_program(kwah(), script, station_a_files());
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_GE(run.trace.size(), 2u);
    // An exact count of one shows that the second question was not answered with 2 as well.
    EXPECT_EQ(std::count(run.trace.begin(), run.trace.end(), "alert Wilt U het programma echt stoppen? -> 2"), 1)
        << "Nee goes on with the simulation";
    EXPECT_TRUE(has_line(run, "alert Wilt U het programma echt stoppen? -> 1")) << "and the question comes again";
    EXPECT_NE(run.file("RODEVO00.LOG").find("Einde programma."), std::string::npos);
}

// Every fatal end shows its screen and low tone and ends with exit status 1, which the trace's last line says.
TEST(KwahRun, FatalEndsShowTheirScreenAndExitWithOne)
{
    // Each case spoils one thing in an otherwise whole set of station files. In the first, the
    // name KORT.LOG has four characters before the point where the pattern asks for eight, and it
    // stands on the fourth line, which is the line number the message gives.
    const struct {
        const char* name;
        const char* file;                    // the file replaced, or "" for none
        std::optional<std::string> content;  // its new content, or nothing to remove it
        const char* start;                   // the script's start time
        const char* error;                   // the lines that standard error begins with
        const char* instead_of = "";         // the station's file that `file` takes the place of, in other letters
    } cases[] = {
        {"a configuration error", "rereredo.ini", "\\\\ c\r\n\\\\ c\r\n[DATAFILES]\r\nLOGFILE=KORT.LOG\r\n", "10:00:00",
         "verwachtte >> LOGFILE=????????.??? << op regel 4\n"},
        {"no configuration file", "rereredo.ini", std::nullopt, "10:00:00",
         "kwah: configuratiebestand rereredo.ini niet gevonden (No such file or directory)\n"
         "kwah: dienstregeling niet gevonden (No such file or directory)\n"},
        {"a FIFO as configuration, in other letters", "REREREDO.INI", testsupport::fifo(), "10:00:00",
         "kwah: configuratiebestand rereredo.ini niet gevonden (not a regular file)\n"
         "kwah: dienstregeling niet gevonden (No such file or directory)\n",
         "rereredo.ini"},
        {"a configuration file whose reading fails", "rereredo.ini", testsupport::unreadable_file(), "10:00:00",
         "Fout met file >>REREREDO.INI<< staat niet in directory? (Input/output error)\n"},
        {"no timetable", "RODEVO00.DRG", std::nullopt, "10:00:00",
         "kwah: dienstregeling RODEVO00.DRG niet gevonden (No such file or directory)\n"},
        {"a FIFO in the timetable's place", "RODEVO00.DRG", testsupport::fifo(), "10:00:00",
         "kwah: dienstregeling RODEVO00.DRG niet geopend (not a regular file)\n"},
        {"a timetable record in error", "RODEVO00.DRG", "4711,1,0800,0758,99,5,1,140,0\n", "10:00:00",
         "Vak 99 bestaat niet\nzie regel 1 in RODEVO00.DRG\n"},
        {"the timer fault", "", "", "00:00:01", "Niets aan de hand. Er is een timerfout ontdekt. Start opnieuw\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files = station_a_files();
        // Content replaces or adds the file, no content removes it, and an empty file name leaves
        // the set alone. The timer case needs that last check: its content is an empty string, not
        // nothing, and would otherwise be stored under an empty name.
        if (*c.file && c.content) files[c.file] = *c.content;
        if (*c.file && !c.content) files.erase(c.file);
        // Without this the station's own rereredo.ini would stay beside the FIFO named in
        // capitals, and the run could read the good file instead.
        if (*c.instead_of) files.erase(c.instead_of);
        const std::string script = joined({"start ", c.start, "\n", clear_field, "type 1000\nkey Enter\nwait 1000\n"});
        const auto run = testsupport::run_program(kwah(), script, files);
        EXPECT_EQ(run.exit_code, 1);
        // Only the beginning is compared, so further lines on standard error do not fail a case.
        EXPECT_TRUE(run.err.starts_with(c.error)) << run.err;
        EXPECT_TRUE(has_line(run, "tone 100 10"));
        // Calling back() on an empty vector is undefined, so a run without a trace must stop the
        // test here.
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back(), "exit 1");
    }
}

}  // namespace

namespace {

// A file that cannot serve the day, or a log that would take the place of a file the run holds, is said in one
// line on standard error; the day runs on to the quit question, and every file of the run stays as it was.
TEST(KwahRun, AFileThatCannotServeIsSaidAndTheDayRunsOnLeavingEveryFileWhole)
{
    const std::string manual = testsupport::read_file(joined({STELVORA_SOURCE_DIR, "/assets/gidsl.txt"}));
    // Built once, because one case also stores this same text as a file in the working directory
    // and has the program read it from there.
    const std::string script = joined({"start 10:00:00\n", testsupport::simulator_day_and_quit("1000")});
    const struct {
        const char* name;
        const char* log_name;        // the log's name in the configuration (12 characters)
        Files changes;               // files put in place of the station's own, or added
        testsupport::Env env;        // the script or the trace moved into the working directory
        std::string err;             // all that standard error says
        std::vector<std::string> kept;   // files that must be as they were put there
        std::vector<std::string> added;  // the files that the run adds to its working directory
    } cases[] = {
        {"a timetable whose reading fails", "RODEVO00.LOG", {{"RODEVO00.DRG", testsupport::unreadable_file()}}, {},
         joined({"kwah: dienstregeling RODEVO00.DRG niet verder gelezen (", std::strerror(EIO), ")\n"}), {},
         {"RODEVO00.LOG"}},
        {"a log named as the timetable", "RODEVO00.DRG", {}, {},
         "kwah: logfile RODEVO00.DRG niet aangemaakt (dat is de dienstregeling)\n", {"RODEVO00.DRG"}, {}},
        {"a log named as the trace", "RODEVO00.TRC", {}, {{"STELVORA_TRACE", "RODEVO00.TRC"}},
         "kwah: logfile RODEVO00.TRC niet aangemaakt (dat is de trace)\n", {}, {"RODEVO00.TRC"}},
        {"a log named as the script", "RODEVO00.SCR", {{"RODEVO00.SCR", script}}, {{"STELVORA_SCRIPT", "RODEVO00.SCR"}},
         "kwah: logfile RODEVO00.SCR niet aangemaakt (dat is het script)\n", {"RODEVO00.SCR"}, {}},
        {"a log named as the manual by another path", ".//gidsl.txt", {{"GIDSL.TXT", manual}}, {},
         "kwah: logfile .//gidsl.txt niet aangemaakt (dat is de handleiding)\n", {"GIDSL.TXT"}, {}},
        {"a log in the place of a device", "RODEVO00.LOG", {{"RODEVO00.LOG", testsupport::link_to("/dev/null")}}, {},
         "kwah: logfile RODEVO00.LOG niet aangemaakt (not a regular file)\n", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files = station_a_files();
        std::string& config = files["rereredo.ini"];
        // The 20 characters replaced are "LOGFILE=" (8) and the old name (12), so a new name must
        // also have 12 to fit the pattern; ".//gidsl.txt" does. If the configuration lacked this
        // entry, find would return npos and replace would throw.
        config.replace(config.find("LOGFILE=RODEVO00.LOG"), 20, joined({"LOGFILE=", c.log_name}));
        for (const auto& [name, content] : c.changes) files[name] = content;
        const auto run = testsupport::run_program(kwah(), script, files, {}, 120, c.env);
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code, 0) << "the run goes on to the quit question\n" << run.err;
        // The whole of standard error is compared, so a second message or a repeated one fails the
        // case.
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(has_line(run, "tone 100 10")) << "no fatal screen";
        for (const std::string& name : c.kept) EXPECT_EQ(run.file(name), files[name]) << name;
        // Collects the names in the run's directory that were not put there beforehand. Directory
        // order is unspecified, but no case expects more than one new file, so the list needs no
        // sorting.
        std::vector<std::string> made;
        for (const auto& entry : std::filesystem::directory_iterator(run.dir))
            if (!files.contains(entry.path().filename().string())) made.push_back(entry.path().filename().string());
        EXPECT_EQ(made, c.added) << "a log that cannot be made adds no file";
        if (c.env.contains("STELVORA_TRACE")) {
            // With log and trace sharing a name, the trace must win: it holds none of the log's
            // text and is still written through to its last line.
            const std::string trace = run.file("RODEVO00.TRC");
            EXPECT_EQ(trace.find("Begin programma"), std::string::npos) << "the trace holds no log";
            EXPECT_TRUE(trace.ends_with("exit 0\n")) << trace;
        }
    }
}

// The clock starts ten seconds before midnight and the script waits twenty after the start time is
// entered, so the wall clock falls back to zero during the run. The simulation's own time starts
// at 12:00, well away from midnight.
TEST(KwahRun, ARunPastMidnightOnTheWallClockGoesOn)
{
    const std::string script = joined({"start 23:59:50\n", clear_field,
                                       "type 1200\nkey Enter\nwait 20000\nshot after_midnight.png\n"});
    const auto run = testsupport::run_program(kwah(), script, station_a_files());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_FALSE(has_line(run, "tone 100 10")) << "no timer fault when the wall clock passes midnight";
    // The shot comes after the long wait, so its presence shows that the script was still being
    // carried out after midnight.
    EXPECT_TRUE(run.has_file("after_midnight.png"));
    EXPECT_EQ(run.err.find("timerfout"), std::string::npos);
}

}  // namespace
