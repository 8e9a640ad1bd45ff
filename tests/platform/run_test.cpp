// A whole program run headless on a script: its trace, its exit, its screenshots, and script errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "run_program.h"

namespace {

using Rgb = std::array<std::uint8_t, 3>;

}  // namespace

TEST(ScriptedRun, TraceExitAndScreenshot)
{
    const auto run = testsupport::run_program(PLATFORM_DEMO,
                                              "start 07:45:00 02.05.2025\nseed 5\ntype hi\nkey F1\nkey q\nkey Escape\n"
                                              "wait 200\nclick 300 300 right\nkey Enter\nwait 10\nshot shots/demo.png\n");
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.trace, (std::vector<std::string>{"tone 440 2", "alert Stoppen? -> 2", "bell", "exit 0"}));

    testsupport::Image image;
    ASSERT_TRUE(testsupport::load_png(run.dir / "shots/demo.png", image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.at(10, 10), (Rgb{170, 0, 0}));
    EXPECT_EQ(image.at(109, 59), (Rgb{170, 0, 0}));
    EXPECT_EQ(image.at(110, 60), (Rgb{0, 0, 0}));
    EXPECT_EQ(image.at(300, 300), (Rgb{255, 85, 255})) << "the right click's dot";
    // Row 5 of the 16-pixel grid (y 64-79) holds white strokes on blue for 18 cells; "hi#" follows on row 7.
    int white = 0, blue = 0;
    for (int y = 64; y < 80; ++y) {
        for (int x = 0; x < 18 * 8; ++x) {
            white += image.at(x, y) == Rgb{255, 255, 255};
            blue += image.at(x, y) == Rgb{0, 0, 170};
        }
    }
    EXPECT_EQ(white + blue, 18 * 8 * 16);
    EXPECT_GT(white, 100);
    EXPECT_EQ(image.at(18 * 8, 70), (Rgb{0, 0, 0}));
    int green = 0;
    for (int y = 96; y < 112; ++y) {
        for (int x = 0; x < 24; ++x) green += image.at(x, y) == Rgb{85, 255, 85};
    }
    EXPECT_GT(green, 20) << "the echoed keys";
}

// The trace may be a pipe, as the script may: the program writes its lines into it as they come, once something
// reads it.
TEST(ScriptedRun, TheTraceMayBeAPipe)
{
    const std::filesystem::path fifo =
        std::filesystem::temp_directory_path() / ("trace_pipe_" + std::to_string(::getpid()));
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] { read = testsupport::read_file(fifo); });
    const auto run = testsupport::run_program(PLATFORM_DEMO, "wait 10\nkey F1\nkey q\nkey Enter\nwait 100\n", {}, {},
                                              120, {{"STELVORA_TRACE", fifo.string()}});
    // Should the program never have opened the pipe, the reader still waits for a writer: one comes and goes.
    if (const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) ::close(writer);
    reader.join();
    std::filesystem::remove(fifo);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(read, "tone 440 2\nalert Stoppen? -> 1\nexit 0\n");
}

TEST(ScriptedRun, RunsAreDeterministic)
{
    const std::string script = "type abc\nkey Enter\nwait 3\nshot a.png\n";
    const auto first = testsupport::run_program(PLATFORM_DEMO, script);
    const auto second = testsupport::run_program(PLATFORM_DEMO, script);
    EXPECT_EQ(first.exit_code, 0);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.file("a.png"), second.file("a.png"));
    EXPECT_FALSE(first.file("a.png").empty());
}

TEST(ScriptedRun, QuittingThroughTheAlertEndsInTextMode)
{
    const auto run = testsupport::run_program(PLATFORM_DEMO, "key q\nkey Enter\nwait 1000\n");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.trace, (std::vector<std::string>{"tone 440 2", "alert Stoppen? -> 1", "exit 0"}));
}

TEST(ScriptedRun, ScriptErrorsEndTheProgramWithTheLineNumber)
{
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"key a\n\nfly away\n", "run.script:3: unknown command \"fly\""},
        {"wait 10\nstart 08:00:00\n", "run.script:2: start must be the first command"},
        {"click 1\n", "run.script:1: click needs X Y"},
        {"shot plain/x.png\n", "run.script:1: cannot write the screenshot plain/x.png (Not a directory)"},
    };
    for (const auto& c : cases) {
        const auto run = testsupport::run_program(PLATFORM_DEMO, c.script, {{"plain", "a file, not a folder"}});
        EXPECT_NE(run.exit_code, 0) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << " -> " << run.err;
    }
}

// A shot may not take the place of a file the run holds, however it is spelled and through whatever links: it is
// refused in one line, exit 2, and the script and the trace stay as they were, byte for byte, and the links too.
TEST(ScriptedRun, AShotNamingAFileTheRunHoldsIsRefusedAndLeavesItWhole)
{
    const testsupport::Env own_files{{"STELVORA_SCRIPT", "run.script"}, {"STELVORA_TRACE", "trace.txt"}};
    const struct {
        const char* shot;
        const char* held;
    } cases[] = {
        {"trace.txt", "trace.txt"}, {"../work/run.script", "run.script"}, {"link.png", "run.script"},
        {"chain.png", "run.script"}, {"new.png", "trace.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        const std::string script = std::string("wait 10\nshot ") + c.shot + "\nwait 10\n";
        // new.png leads to a name that the trace's takes in other letters.
        const testsupport::Files files{{"run.script", script},
                                       {"trace.txt", ""},
                                       {"link.png", testsupport::link_to("run.script")},
                                       {"chain.png", testsupport::link_to("link.png")},
                                       {"new.png", testsupport::link_to("TRACE.TXT")}};
        const auto run = testsupport::run_program(PLATFORM_DEMO, "", files, {}, 120, own_files);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.err, std::string("run.script:2: cannot write the screenshot ") + c.shot +
                               " (the run holds that file: " + c.held + ")\n");
        EXPECT_TRUE(run.file("run.script") == script);
        EXPECT_TRUE(run.file("trace.txt") == "tone 440 2\nexit 2\n") << "the trace holds its own lines only";
        for (const char* link : {"link.png", "chain.png", "new.png"})
            EXPECT_TRUE(std::filesystem::is_symlink(run.dir / link)) << link;
        EXPECT_FALSE(run.has_file("TRACE.TXT"));
    }
}

// The program's own executable is one of the files the run holds, by whatever name it is reached. (A copy of the
// demo runs, so that a picture written in its place would spoil nothing but that copy.)
TEST(ScriptedRun, AShotNeverTakesThePlaceOfTheProgramItself)
{
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("demo_copy_" + std::to_string(::getpid()));
    std::filesystem::copy_file(PLATFORM_DEMO, copy, std::filesystem::copy_options::overwrite_existing);
    const std::string program = testsupport::read_file(copy);
    for (const std::string& shot : {std::string("/proc/self/exe"), copy.string()}) {
        SCOPED_TRACE(shot);
        const auto run = testsupport::run_program(copy.string(), "wait 10\nshot " + shot + "\n");
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_TRUE(run.err.ends_with(": cannot write the screenshot " + shot +
                                      " (the run holds that file: /proc/self/exe)\n"))
            << run.err;
        EXPECT_TRUE(testsupport::read_file(copy) == program) << "the program as it was";
    }
    std::filesystem::remove(copy);
}

// A signal that ends the program while it takes a shot leaves no temporary file behind, and still ends it: each of
// those whose default is to end the program. The demo takes one shot after another and is sent the signal at a
// moment in them, a millisecond later each round, after its first picture is in place; once the pictures are
// cleared away its folder must be empty. (Not INT or QUIT: the shell starts a program in the background with those
// ignored. No core files for the signals that would dump one.)
TEST(ScriptedRun, ASignalDuringAShotLeavesNoTemporaryFile)
{
    const int signals[] = {SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGSYS, SIGRTMIN};
    std::string shots;
    for (int i = 0; i < 2000; ++i) shots += "shot a.png\n";
    std::string rounds = "ulimit -c 0\ndelay=0\nfor signal in";
    std::string ended_by_the_signal;
    for (const int signal : signals) {
        rounds.append(" ").append(std::to_string(signal));
        ended_by_the_signal.append(std::to_string(signal)).append(": ").append(std::to_string(128 + signal)).append("\n");
    }
    rounds += R"(; do
        "$0" & program=$!
        while [ ! -e a.png ]; do :; done
        sleep 0.00$delay
        kill -$signal $program
        wait $program
        status=$?
        rm -f a.png
        echo $signal: $status $(ls -A)
        rm -f .shot-*
        delay=$(((delay + 1) % 10))
    done)";
    const auto run = testsupport::run_program("/bin/sh", shots, {}, {"-c", rounds, PLATFORM_DEMO}, 60);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.out, ended_by_the_signal) << "each program ended by the signal, leaving no file";
}

// The station-A simulator on scripts whose commands follow one another with no wait: route commands by F1 and
// two clicks, and the revoke by F3 and one click, must all reach the program and show in its log.
TEST(ScriptedRun, CommandsWithoutWaitsBetweenThemAllReachTheProgram)
{
    const std::string assets = std::string(STELVORA_SOURCE_DIR) + "/assets/station_a/";
    // One train, 4711, stands on track "52" at 08:30.
    const testsupport::Files files{{"rereredo.ini", testsupport::read_file(assets + "rereredo.ini")},
                                   {"RODEVO00.DRG", "4711,1,0800,0758,7,5,1,140,0\n"}};
    // "52" (window at 33, 100) to "TC1" (window at 186, 30).
    const std::string script =
        "start 08:25:00 02.03.2026\nwait 200\nkey Delete\nkey Delete\nkey Delete\nkey Delete\ntype 0830\n"
        "key Enter\nwait 3000\n"
        "key F1\nclick 40 102\nclick 195 32\nwait 1000\n"
        "key F3\nclick 40 102\nwait 2000\n";
    const auto run = testsupport::run_program(PROGRAM_KWAH, script, files);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> routes;
    std::istringstream log(run.file("RODEVO00.LOG"));
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (const auto at = line.find("RIJWEG : "); at != std::string::npos) routes.push_back(line.substr(at));
    }
    EXPECT_EQ(routes, (std::vector<std::string>{
                          "RIJWEG : gevraagd van 52 naar TC1",
                          "RIJWEG : ingesteld van 52 naar TC1",
                          "RIJWEG : herroepen gevraagd van 52 naar TC1",
                          "RIJWEG : herroepen van 52 naar TC1",
                      }));
}

// A script or a trace that cannot be used is refused before anything runs, by every program: one line on
// standard error that names the path, exit 2, nothing done.
TEST(ScriptedRun, AScriptOrTraceThatCannotBeUsedIsRefusedAtTheStart)
{
    const struct {
        const char* name;
        testsupport::Env env;
        const char* message;
    } cases[] = {
        {"a directory as script", {{"STELVORA_SCRIPT", "folder"}}, "folder: cannot read the script (Is a directory)"},
        {"a missing script", {{"STELVORA_SCRIPT", "none.script"}},
         "none.script: cannot read the script (No such file or directory)"},
        {"a trace in a missing directory", {{"STELVORA_TRACE", "missing/run.trace"}},
         "missing/run.trace: cannot write the trace (No such file or directory)"},
        {"a directory as trace", {{"STELVORA_TRACE", "folder"}}, "folder: cannot write the trace (Is a directory)"},
        {"a script whose reading fails", {{"STELVORA_SCRIPT", "/proc/self/mem"}},
         "/proc/self/mem: cannot read the script (Input/output error)"},
        {"a script without end", {{"STELVORA_SCRIPT", "/dev/zero"}}, "/dev/zero: cannot read the script (File too large)"},
    };
    const struct {
        const char* name;
        const char* binary;
    } programs[] = {
        {"kwah", PROGRAM_KWAH}, {"kwhvs", PROGRAM_KWHVS}, {"gidsl", PROGRAM_GIDSL}, {"lograp", PROGRAM_LOGRAP}};
    for (const auto& c : cases) {
        for (const auto& p : programs) {
            SCOPED_TRACE(std::string(c.name) + ", " + p.name);
            const auto run = testsupport::run_program(p.binary, "wait 100\nshot never.png\n",
                                                      {{"folder/inside", "x"}}, {}, 120, c.env);
            EXPECT_EQ(run.exit_code, 2);
            EXPECT_EQ(run.err, std::string(c.message) + "\n");
            const bool script = c.env.contains("STELVORA_SCRIPT");
            EXPECT_EQ(run.trace, script ? std::vector<std::string>{"exit 2"} : std::vector<std::string>{})
                << "a bad script is traced, a bad trace is not opened";
            EXPECT_FALSE(run.has_file("never.png"));
            EXPECT_EQ(testsupport::read_file(run.dir / "folder/inside"), "x") << "a directory is left as it is";
        }
    }
}

namespace {

testsupport::Files files_of(const std::string& folder)
{
    testsupport::Files files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = testsupport::read_file(entry.path());
    return files;
}

testsupport::Files station_a_files()
{
    return files_of(std::string(STELVORA_SOURCE_DIR) + "/assets/station_a");
}

testsupport::Files replay_files()
{
    return files_of(REPLAY_DATA_DIR);
}

// kwah from its title screen to its exit screen, whose key ends the program.
const std::string kwah_day_and_quit =
    "start 08:15:00 02.03.2026\nwait 200\n" + testsupport::simulator_day_and_quit("0830", 3000);

}  // namespace

// A trace that names a file the run holds is a trace that cannot be opened: one line, exit 2, and the file as it
// was. It is so for every program's own files, for the script, and for the timetable, which the simulator only
// comes to know from its configuration once the trace is open: a trace that made a file of that name removes it.
TEST(ScriptedRun, ATraceNamingAFileTheRunHoldsIsNeverWrittenTo)
{
    testsupport::Files kwah_files = station_a_files();
    kwah_files["gidsl.txt"] = "manual\n";
    kwah_files["day.script"] = "wait 100\nkey Escape\n";
    testsupport::Files no_timetable = kwah_files;
    no_timetable.erase("RODEVO00.DRG");
    testsupport::Files link_to_no_timetable = no_timetable;
    link_to_no_timetable["trace.lnk"] = testsupport::link_to("RODEVO00.DRG");
    testsupport::Files timetable_leading_nowhere = kwah_files;
    timetable_leading_nowhere["RODEVO00.DRG"] = testsupport::link_to("nowhere.drg");
    testsupport::Files link_to_no_manual = {{"trace.lnk", testsupport::link_to("GIDSL.TXT")}};
    testsupport::Files link_to_timetable_in_other_letters = kwah_files;
    link_to_timetable_in_other_letters["trace.lnk"] = testsupport::link_to("rodevo00.drg");
    const struct {
        const char* name;
        const char* binary;
        testsupport::Files files;
        testsupport::Env env;
        const char* held;
    } cases[] = {
        {"kwah: its configuration", PROGRAM_KWAH, kwah_files, {{"STELVORA_TRACE", "REREREDO.INI"}}, "rereredo.ini"},
        {"kwah: its manual", PROGRAM_KWAH, kwah_files, {{"STELVORA_TRACE", "./gidsl.txt"}}, "gidsl.txt"},
        {"kwah: its script", PROGRAM_KWAH, kwah_files,
         {{"STELVORA_SCRIPT", "day.script"}, {"STELVORA_TRACE", "Day.Script"}}, "day.script"},
        {"kwah: its timetable", PROGRAM_KWAH, kwah_files, {{"STELVORA_TRACE", "rodevo00.drg"}}, "RODEVO00.DRG"},
        {"kwah: a timetable not there", PROGRAM_KWAH, no_timetable, {{"STELVORA_TRACE", "rodevo00.drg"}},
         "RODEVO00.DRG"},
        {"kwah: through a link to a timetable not there", PROGRAM_KWAH, link_to_no_timetable,
         {{"STELVORA_TRACE", "trace.lnk"}}, "RODEVO00.DRG"},
        {"kwah: through a link to its timetable in other letters", PROGRAM_KWAH, link_to_timetable_in_other_letters,
         {{"STELVORA_TRACE", "trace.lnk"}}, "RODEVO00.DRG"},
        {"kwah: its timetable, a link that leads nowhere yet", PROGRAM_KWAH, timetable_leading_nowhere,
         {{"STELVORA_TRACE", "RODEVO00.DRG"}}, "RODEVO00.DRG"},
        {"gidsl: its manual", PROGRAM_GIDSL, {{"gidsl.txt", "manual\n"}}, {{"STELVORA_TRACE", "GIDSL.TXT"}},
         "gidsl.txt"},
        {"gidsl: through a link to its manual not there, in other letters", PROGRAM_GIDSL, link_to_no_manual,
         {{"STELVORA_TRACE", "trace.lnk"}}, "gidsl.txt"},
        {"lograp: a data file", PROGRAM_LOGRAP, replay_files(), {{"STELVORA_TRACE", "1"}}, "1"},
        {"lograp: the event log", PROGRAM_LOGRAP, replay_files(), {{"STELVORA_TRACE", "8"}}, "8"},
        {"lograp: an initial state file not there", PROGRAM_LOGRAP, {}, {{"STELVORA_TRACE", "9"}}, "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is never read: the run ends before it starts, in one line.
        const auto run = testsupport::run_program(c.binary, "wait 100\nkey Escape\n", c.files, {}, 120, c.env);
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.err, c.env.at("STELVORA_TRACE") + ": cannot write the trace (the run holds that file: " + c.held +
                               ")\n");
        for (const auto& [name, content] : c.files) {
            if (content.starts_with(testsupport::link_to(""))) {
                EXPECT_TRUE(std::filesystem::is_symlink(run.dir / name)) << name << " stays a link";
            } else {
                EXPECT_TRUE(run.file(name) == content) << name << " as it was";
            }
        }
        std::size_t names_after = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(run.dir); it != decltype(it)(); ++it)
            names_after += !it->is_directory();
        EXPECT_EQ(names_after, c.files.size()) << "no file made, none removed";
    }
}

// A trace that fails while the program runs (a full disk) is said once on standard error, and a run that would
// have ended with 0 ends with 2; a failure's own status stays.
TEST(ScriptedRun, ATraceThatFailsLaterTurnsASuccessIntoExitTwo)
{
    const testsupport::Env full{{"STELVORA_TRACE", "/dev/full"}};
    const auto demo = testsupport::run_program(PLATFORM_DEMO, "key F1\nkey q\nkey Enter\nwait 100\n", {}, {}, 120, full);
    EXPECT_EQ(demo.exit_code, 2);
    EXPECT_EQ(demo.err, "/dev/full: cannot write the trace (No space left on device)\n");

    const auto no_manual = testsupport::run_program(PROGRAM_GIDSL, "wait 100\n", {}, {}, 120, full);
    EXPECT_EQ(no_manual.exit_code, 1) << "the viewer without its manual fails on its own account";
    EXPECT_NE(no_manual.err.find("/dev/full: cannot write the trace"), std::string::npos) << no_manual.err;
}

// Each program's own files are held from its start: a shot named as one of them, in whatever letters, is refused
// and the file stays as it was, also on the fatal screen of a configuration that cannot be read. The timetable
// and the log are held from the moment the configuration names them.
TEST(ScriptedRun, AShotNamedAsAProgramsOwnFileLeavesItWhole)
{
    testsupport::Files kwah_files = station_a_files();
    kwah_files["gidsl.txt"] = "manual\n";
    const std::string kwah_day = "start 10:00:00\nkey Delete\nkey Delete\nkey Delete\nkey Delete\ntype 1000\n"
                                 "key Enter\nwait 1000\n";
    testsupport::Files manual_leading_nowhere = kwah_files;
    manual_leading_nowhere["gidsl.txt"] = testsupport::link_to("nowhere.txt");
    // Station B's configuration broken after it has named its files: the program ends on its fatal screen.
    testsupport::Files broken_b = files_of(std::string(STELVORA_SOURCE_DIR) + "/assets/station_b");
    broken_b["gidsl.txt"] = "manual\n";
    broken_b["kwhvs.ini"].replace(broken_b["kwhvs.ini"].find("[TREINSAMENSTELLINGEN]"), 22, "[TREINEN]");
    const struct {
        const char* name;
        const char* binary;
        testsupport::Files files;
        std::string before_shot;  // the script up to the shot
        const char* shot;
        const char* held;
    } cases[] = {
        {"kwah: its log", PROGRAM_KWAH, kwah_files, kwah_day, "rodevo00.log", "RODEVO00.LOG"},
        {"kwah: its configuration", PROGRAM_KWAH, kwah_files, kwah_day, "REREREDO.INI", "rereredo.ini"},
        {"kwah: its timetable", PROGRAM_KWAH, kwah_files, kwah_day, "./RODEVO00.DRG", "RODEVO00.DRG"},
        {"kwah: the manual of its help tab", PROGRAM_KWAH, kwah_files, kwah_day, "GIDSL.TXT", "gidsl.txt"},
        {"kwah: its log, before the day starts", PROGRAM_KWAH, kwah_files, "start 10:00:00\nwait 200\n", "RODEVO00.LOG",
         "RODEVO00.LOG"},
        {"kwah: a folder of its log's name, before the log is made", PROGRAM_KWAH, kwah_files,
         "start 10:00:00\nwait 200\n", "RODEVO00.LOG/x.png", "RODEVO00.LOG"},
        {"kwah: a folder of its log's name, through a folder the shot makes", PROGRAM_KWAH, kwah_files,
         "start 10:00:00\nwait 200\n", "a/../RODEVO00.LOG/x.png", "RODEVO00.LOG"},
        {"kwah: its manual, a link that leads nowhere yet", PROGRAM_KWAH, manual_leading_nowhere, kwah_day, "gidsl.txt",
         "gidsl.txt"},
        {"kwhvs on the fatal screen of its configuration: the configuration", PROGRAM_KWHVS, broken_b, "wait 200\n",
         "KWHVS.INI", "kwhvs.ini"},
        {"kwhvs on that screen: the manual", PROGRAM_KWHVS, broken_b, "wait 200\n", "gidsl.txt", "gidsl.txt"},
        {"kwhvs on that screen: the timetable it names", PROGRAM_KWHVS, broken_b, "wait 200\n", "RERADO00.DRG",
         "RERADO00.DRG"},
        {"gidsl: its manual", PROGRAM_GIDSL, {{"gidsl.txt", "manual\n"}}, "wait 20\n", "Gidsl.txt", "gidsl.txt"},
        {"lograp: its initial states", PROGRAM_LOGRAP, replay_files(), "wait 20\n", "9", "9"},
        {"lograp: its event log", PROGRAM_LOGRAP, replay_files(), "wait 20\n", "./8", "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = c.before_shot + "shot " + c.shot + "\n";
        const auto run = testsupport::run_program(c.binary, script, c.files);
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code, 2);
        const int shot_line = static_cast<int>(std::count(c.before_shot.begin(), c.before_shot.end(), '\n')) + 1;
        EXPECT_NE(run.err.find(":" + std::to_string(shot_line) + ": cannot write the screenshot " + c.shot +
                               " (the run holds that file: " + c.held + ")\n"),
                  std::string::npos)
            << run.err;
        const std::string now = run.file(c.held);
        EXPECT_EQ(now.find("\x89PNG"), std::string::npos) << "no picture in its place";
        EXPECT_FALSE(std::filesystem::is_directory(run.dir / c.held)) << "no folder in its place";
        EXPECT_FALSE(std::filesystem::exists(run.dir / "a")) << "the folders the shot made are gone again";
        if (c.files.contains(c.held) && c.files.at(c.held).starts_with(testsupport::link_to(""))) {
            EXPECT_TRUE(std::filesystem::is_symlink(run.dir / c.held));
            EXPECT_FALSE(std::filesystem::exists(run.dir / c.held)) << "nothing made where the link leads";
        } else if (c.files.contains(c.held)) {
            EXPECT_TRUE(now == c.files.at(c.held)) << "byte for byte as it was";
        }
    }
}

// A file-size limit fails a write as a full disk does, and each file's own failure ends the run: the shot in one
// line with 2, leaving the earlier picture whole and no temporary file; kwah's log on its fatal screen with 1; the
// trace with 2. The limit leaves room for the first lines of standard error, which is a file too.
TEST(ScriptedRun, AFileSizeLimitEndsTheRunAsTheFilesOwnFailure)
{
    const rlim_t room = 100;
    std::string alerts;  // "alert Stoppen? -> 2" in the trace each time
    for (int i = 0; i < 10; ++i) alerts += "key q\nkey Escape\n";
    const struct {
        const char* name;
        const char* binary;
        std::string script;
        testsupport::Files files;
        testsupport::Env env;
        int exit_code;
        const char* err;  // the line standard error begins with
    } cases[] = {
        {"a shot", PLATFORM_DEMO, "", {{"run.script", "wait 10\nshot a.png\n"}, {"a.png", "an earlier picture"}},
         {{"STELVORA_SCRIPT", "run.script"}}, 2, "run.script:2: cannot write the screenshot a.png (File too large)\n"},
        {"kwah's log", PROGRAM_KWAH, kwah_day_and_quit, station_a_files(), {}, 1,
         "kwah: logfile RODEVO00.LOG niet weggeschreven (File too large)\n"},
        {"the trace", PLATFORM_DEMO, alerts, {}, {{"STELVORA_TRACE", "trace.txt"}}, 2,
         "trace.txt: cannot write the trace (File too large)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = testsupport::run_program(c.binary, c.script, c.files, {}, 120, c.env, room);
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code, c.exit_code) << "not ended by the signal: " << run.err;
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        for (const auto& [name, content] : c.files) EXPECT_TRUE(run.file(name) == content) << name << " as it was";
        for (const auto& entry : std::filesystem::directory_iterator(run.dir))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".shot-")) << entry.path();
    }
}

// A second kwah beside one that still runs makes no log of its own, and its log's name is still the log's: a shot
// of that name leaves the running program's log as it is. (The running program is stood in for by this test,
// which holds the lock on a log that the working directory's log leads to.)
TEST(ScriptedRun, AShotOfTheLogThatARunningProgramWritesLeavesItWhole)
{
    const std::filesystem::path held_log =
        std::filesystem::temp_directory_path() / ("running_log_" + std::to_string(::getpid()));
    const std::string day = "the running program's day\r\n";
    { std::ofstream(held_log, std::ios::binary) << day; }
    const int running = ::open(held_log.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
    testsupport::Files files = station_a_files();
    files["RODEVO00.LOG"] = testsupport::link_to(held_log.string());
    const std::string script = "start 10:00:00\nkey Delete\nkey Delete\nkey Delete\nkey Delete\ntype 1000\n"
                               "key Enter\nwait 1000\nshot RODEVO00.LOG\n";
    const auto run = testsupport::run_program(PROGRAM_KWAH, script, files);
    ::close(running);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.err.starts_with(
        "kwah: logfile RODEVO00.LOG niet aangemaakt (een ander programma dat nog draait schrijft erin)\n"))
        << run.err;
    EXPECT_TRUE(run.err.ends_with(":9: cannot write the screenshot RODEVO00.LOG (the run holds that file: RODEVO00.LOG)\n"))
        << run.err;
    EXPECT_EQ(testsupport::read_file(held_log), day);
    EXPECT_TRUE(std::filesystem::is_symlink(run.dir / "RODEVO00.LOG"));
    std::filesystem::remove(held_log);
}

// A program that ends while its script still holds lines that act did not run the script it was given: the first
// of those lines is named on standard error, and an end that would have passed fails with 2. A failure keeps its
// own status; lines that only wait change nothing.
TEST(ScriptedRun, ScriptLinesLeftWhenTheProgramEndsAreNamed)
{
    const struct {
        const char* name;
        const char* binary;
        std::string script;
        testsupport::Files files;
        int exit_code;
        int first_line_not_run;  // 0: nothing is said
    } cases[] = {
        {"gidsl: a shot after Escape", PROGRAM_GIDSL, "wait 20\nkey Escape\nwait 100\nshot after.png\n", {{"gidsl.txt", "x\n"}}, 2, 4},
        {"gidsl: only waits after Escape", PROGRAM_GIDSL, "key Escape\nwait 500\n\n# done\nseed 4\nwait 10\n",
         {{"gidsl.txt", "x\n"}}, 0, 0},
        {"demo: a click after the quit question", PLATFORM_DEMO, "key q\nkey Enter\nwait 100\nclick 5 5\nkey a\n", {}, 2, 4},
        {"demo: a release alone left", PLATFORM_DEMO, "type ab\nkey q\nkey Enter\nwait 100\nrelease\n", {}, 2, 5},
        {"kwah: a key after the exit screen", PROGRAM_KWAH, std::string(kwah_day_and_quit) + "wait 50\nkey y\n",
         station_a_files(), 2, 16},
        {"lograp: a failure keeps its status", PROGRAM_LOGRAP, "key x\nkey y\n", {}, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = testsupport::run_program(c.binary, c.script, c.files);
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back(), "exit " + std::to_string(c.exit_code)) << "the trace says what the process returns";
        const std::string said = "run.script:" + std::to_string(c.first_line_not_run) +
                                 ": not run, nor any line after it: the program ended first\n";
        if (c.first_line_not_run == 0) {
            EXPECT_EQ(run.err.find("not run"), std::string::npos) << run.err;
        } else {
            EXPECT_TRUE(run.err.ends_with(said)) << run.err;
            EXPECT_EQ(run.err.find("not run"), run.err.rfind("not run")) << "said once: " << run.err;
        }
        EXPECT_FALSE(run.has_file("after.png"));
    }
}

// Started with standard input, output and error closed, a program must not let a file that it opens take their
// place: whatever it writes to standard error would go into that file. Every file ends as it does in the same run
// with the streams open.
TEST(ScriptedRun, ClosedStandardStreamsNeverReachAFile)
{
    testsupport::Files replay_without_drawing = replay_files();
    replay_without_drawing.erase("6");  // the drawing file: the error screen comes once the element files are open
    // A timetable whose reading fails is said on standard error while the log is open.
    testsupport::Files kwah_unreadable_timetable = station_a_files();
    kwah_unreadable_timetable["RODEVO00.DRG"] = testsupport::unreadable_file();
    const struct {
        const char* name;
        const char* binary;
        std::string script;
        testsupport::Files files;
        const char* closed;  // the redirections that close the streams
    } cases[] = {
        {"lograp on its error screen", PROGRAM_LOGRAP, "wait 100\nkey Enter\nwait 100\nkey Enter\n",
         replay_without_drawing, "<&- >&- 2>&-"},
        {"lograp without its event log", PROGRAM_LOGRAP, "wait 100\nkey Enter\n", {}, "2>&-"},
        {"kwah with a timetable it cannot read", PROGRAM_KWAH, kwah_day_and_quit, kwah_unreadable_timetable, "2>&-"},
        {"gidsl without its manual", PROGRAM_GIDSL, "wait 100\n", {}, "2>&-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto open = testsupport::run_program(c.binary, c.script, c.files);
        const auto closed = testsupport::run_program("/bin/sh", c.script, c.files,
                                                     {"-c", std::string("exec \"$0\" ") + c.closed, c.binary});
        ASSERT_FALSE(closed.timed_out);
        EXPECT_EQ(closed.exit_code, open.exit_code);
        EXPECT_EQ(closed.trace, open.trace) << "the trace is a file too";
        std::map<std::string, std::string> open_files, closed_files;
        for (const auto& entry : std::filesystem::directory_iterator(open.dir))
            open_files[entry.path().filename().string()] = testsupport::read_file(entry.path());
        for (const auto& entry : std::filesystem::directory_iterator(closed.dir))
            closed_files[entry.path().filename().string()] = testsupport::read_file(entry.path());
        EXPECT_EQ(closed_files.size(), open_files.size());
        for (const auto& [name, content] : open_files)
            EXPECT_TRUE(closed_files[name] == content) << name << " differs with the streams closed";
    }
}
