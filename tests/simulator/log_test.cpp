/** @file log_test.cpp The log file: line format, labels, replacement, two programs starting at once, logging off,
 *  and closing on a fatal error. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "disk_room.h"
#include "model/config.h"
#include "model/log.h"
#include "program/program.h"
#include "sim_test_env.h"
#include "model/state.h"
#include "model/station.h"
#include "model/text_util.h"

namespace {

using sim::g;

using testsupport::DiskRoom;

/** A second program that starts its log in the same folder at the same moment: a child of the test, traced by
 *  it and held just before the system call numbered `calls` (from 0) of its start, while the test runs this
 *  program's start there. Once let go, the child ends its start, logs one event, ends its log and exits, saying
 *  whether it logged; what it writes on standard error is kept. */
class SecondProgram {
public:
    explicit SecondProgram(int calls)
    {
        int said[2];
        if (::pipe(said) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(said[1], 2);
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(untraced_exit);
            ::raise(SIGSTOP);
            sim::open_log();
            ::raise(SIGSTOP);  // the start is over
            const bool logs = g.log_enabled == 1;
            sim::log_event(2, "the second program's day");
            sim::close_log();
            std::fflush(stderr);
            ::_exit(logs ? logged_exit : not_logged_exit);
        }
        ::close(said[1]);
        said_fd_ = said[0];
        if (!waited()) return;
        ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        // A system call stops the child twice, on its way in and on its way out; other signals pass as they came.
        for (int stops = 0;;) {
            ::ptrace(PTRACE_SYSCALL, pid_, nullptr, passed_signal());
            if (!waited() || WSTOPSIG(status_) == SIGSTOP) return;
            if (WSTOPSIG(status_) == system_call_stop && stops++ == 2 * calls) {
                held_ = true;
                return;
            }
        }
    }
    ~SecondProgram()
    {
        if (pid_ > 0 && WIFSTOPPED(status_)) {
            ::kill(pid_, SIGKILL);
            waited();
        }
        if (said_fd_ >= 0) ::close(said_fd_);
    }
    SecondProgram(const SecondProgram&) = delete;
    SecondProgram& operator=(const SecondProgram&) = delete;

    /** Whether this system lets a test trace its child. */
    bool traced() const { return !(WIFEXITED(status_) && WEXITSTATUS(status_) == untraced_exit); }
    /** Whether the child is held before that call; false when its start took fewer calls. */
    bool held() const { return held_; }
    /** Lets the child go on to its end, first sending it `signal` when one is given; the signal comes through
     *  when the child lets it, as it would without the test. */
    void go_on(int signal = 0)
    {
        if (signal != 0) ::kill(pid_, signal);
        do ::ptrace(PTRACE_CONT, pid_, nullptr, passed_signal());
        while (waited());
    }
    /** Whether it logged its day, once it has ended. */
    bool logs() const { return WIFEXITED(status_) && WEXITSTATUS(status_) == logged_exit; }
    /** What it wrote on standard error, once it has ended. */
    std::string said() const
    {
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(said_fd_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

private:
    static constexpr int logged_exit = 10, not_logged_exit = 11, untraced_exit = 12;
    static constexpr int system_call_stop = SIGTRAP | 0x80;  // with PTRACE_O_TRACESYSGOOD
    /** The signal that the child stopped on, to be passed on as it goes on: none for a stop at a system call or
     *  for its own stops (SIGSTOP). */
    int passed_signal() const
    {
        const int signal = WIFSTOPPED(status_) ? WSTOPSIG(status_) : 0;
        return signal == SIGSTOP || signal == system_call_stop ? 0 : signal;
    }
    /** Waits for the child's next stop or its end; true when it stopped. */
    bool waited()
    {
        if (::waitpid(pid_, &status_, 0) != pid_) status_ = 0;
        return WIFSTOPPED(status_);
    }
    pid_t pid_ = -1;
    int status_ = 0;
    int said_fd_ = -1;
    bool held_ = false;
};

class LogFile : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        g.log_enabled = 1;
        g.log_file_name = "RODEVO00.LOG";
    }
    /** The line on standard error when the log `name` cannot be made for `reason`. */
    static std::string cannot_create(const std::string& name, const std::string& reason)
    {
        return std::string(sim::station().program_name) + ": logfile " + name + " niet aangemaakt (" + reason + ")\n";
    }
    /** The names in the working directory, in order. */
    static std::vector<std::string> names_here()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    /** The log with its start and end lines cut to their fixed parts. */
    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        const std::string text = read_file("RODEVO00.LOG");
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            out.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
        return out;
    }
};

TEST_F(LogFile, EventLinesCarryTheSimulatedTimeAndTheLabelOfTheirKind)
{
    write_file("RODEVO00.LOG", "old contents\r\n");
    sim::open_log();
    const struct {
        double clock, seconds, kind;
        const char* text;
        const char* line;
    } cases[] = {
        {905, 7, 2, "Rijweg 13-28 ingesteld", "09:05:07; RIJWEG : Rijweg 13-28 ingesteld"},
        {1300, 45, 0, "a", "13:00:45; Bericht: a"},
        {0, 0, 1, "b", "00:00:00; FOUT   : b"},
        {2359, 59, 3, "c", "23:59:59; SEIN   : c"},
        {1000, 1, 4, "d", "10:00:01; TREIN  : d"},
        {1000, 1, 5, "e", "10:00:01; PROCPLN: e"},
        {1000, 1, 7, "f", "10:00:01; SECTIE : f"},
        {1000, 1, 6, "no label", "10:00:01;  no label"},
    };
    for (const auto& c : cases) {
        g.sim_clock = c.clock;
        g.sim_seconds = c.seconds;
        sim::log_event(c.kind, c.text);
        EXPECT_EQ(g.log_kind, 0);
        EXPECT_TRUE(g.log_text.empty());
        EXPECT_TRUE(g.log_label.empty());
    }
    sim::close_log();
    const auto l = lines();
    ASSERT_EQ(l.size(), 1 + std::size(cases) + 1 + 5);
    EXPECT_EQ(l[0].substr(0, 10), "15.03.2024");
    EXPECT_EQ(l[0].substr(19), " Begin programma.");
    EXPECT_EQ(l[0].substr(10, 4), " 09:");
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(l[1 + i], cases[i].line);
    EXPECT_EQ(l[1 + std::size(cases)].substr(19), " Einde programma.");
    for (std::size_t i = l.size() - 5; i < l.size(); ++i) EXPECT_EQ(l[i], "");
}

TEST_F(LogFile, LinesAreOnDiskAsSoonAsTheyAreWritten)
{
    sim::open_log();
    sim::log_event(2, "x");
    EXPECT_EQ(lines().size(), 2u);
    sim::close_log();
}

TEST_F(LogFile, LoggingOffLeavesAnExistingFileAlone)
{
    g.log_enabled = 0;
    write_file("RODEVO00.LOG", "keep");
    sim::open_log();
    sim::log_event(2, "x");
    sim::close_log();
    EXPECT_EQ(read_file("RODEVO00.LOG"), "keep");
    EXPECT_EQ(g.log_kind, 2) << "with logging off the caller's fields stay";
}

TEST_F(LogFile, AFileThatCannotBeCreatedIsAWarningNotAnError)
{
    g.log_file_name = "no_such_dir/X.LOG";
    testing::internal::CaptureStderr();
    sim::open_log();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              cannot_create("no_such_dir/X.LOG", "No such file or directory")) << "one line names the file and why";
    EXPECT_EQ(g.log_enabled, 0);
    EXPECT_EQ(g.message_kind, 2);
    EXPECT_EQ(g.message_text, "Ik kon logfile niet aanmaken");
    sim::log_event(2, "later events are simply not logged");
}

// What stands in the log's place and may not be replaced: a file the run holds, by whatever name it is reached,
// anything but a regular file, a write-protected file, and the log of a program that still runs. The log is not
// made, logging is off, and what stood there is as it was.
TEST_F(LogFile, AFileThatIsNoOldLogIsNeverReplaced)
{
    namespace fs = std::filesystem;
    const std::string config(sim::station().config_file_name);
    const std::string content = "4711,1,0800,0758,5,13,1,140,0\r\n";
    const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const struct {
        const char* name;
        std::string file;                   // the file there, under the name it has
        std::function<void()> also;         // what else stands there
        std::string log_name;               // the log's name in the configuration
        std::string reason;
    } cases[] = {
        {"the timetable", "RODEVO00.DRG", [] {}, "RODEVO00.DRG", "dat is de dienstregeling"},
        {"the timetable through a link", "RODEVO00.DRG", [] { fs::create_symlink("RODEVO00.DRG", "RODEVO00.LOG"); },
         "RODEVO00.LOG", "dat is de dienstregeling"},
        {"the configuration, in other letters", config, [] {}, sim::upper(config), "dat is het configuratiebestand"},
        {"the manual", "gidsl.txt", [] {}, "GIDSL.TXT", "dat is de handleiding"},
        {"a manual that is not there yet", "RODEVO00.DRG", [] {}, "gidsl.txt", "dat is de handleiding"},
        {"a write-protected log", "RODEVO00.LOG", [] {}, "RODEVO00.LOG", std::strerror(EACCES)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::reset_state();
        plat::forget_held_files();
        g.log_enabled = 1;
        g.timetable_file_name = "RODEVO00.DRG";
        for (const plat::HeldFile& own : sim::own_files()) plat::hold_file(own.name, own.what);
        plat::hold_file(g.timetable_file_name, "de dienstregeling");
        g.log_file_name = c.log_name;
        write_file(c.file, content);
        c.also();
        fs::permissions(c.file, read_only);
        const std::vector<std::string> before = names_here();
        testing::internal::CaptureStderr();
        sim::open_log();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), cannot_create(c.log_name, c.reason));
        EXPECT_EQ(g.log_enabled, 0);
        EXPECT_EQ(g.message_kind, 2);
        EXPECT_EQ(g.message_text, "Ik kon logfile niet aanmaken");
        sim::log_event(2, "not logged");
        sim::close_log();
        EXPECT_EQ(read_file(c.file), content) << "byte for byte as it was";
        EXPECT_EQ(fs::status(c.file).permissions() & fs::perms::all, read_only);
        EXPECT_EQ(names_here(), before) << "no file is made or removed";
        for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    }
}

// Only a regular file is an old log: a FIFO or a device in the log's place is left as it is, and opening the log
// never waits on it.
TEST_F(LogFile, AnythingButARegularFileInTheLogsPlaceIsLeftAlone)
{
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void()> make;
        fs::file_type type;
    } cases[] = {
        {"a FIFO", [] { ASSERT_EQ(::mkfifo("RODEVO00.LOG", 0644), 0) << std::strerror(errno); }, fs::file_type::fifo},
        {"a device, through a link", [] { fs::create_symlink("/dev/null", "RODEVO00.LOG"); }, fs::file_type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::reset_state();
        g.log_enabled = 1;
        g.log_file_name = "RODEVO00.LOG";
        c.make();
        testing::internal::CaptureStderr();
        sim::open_log();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), cannot_create("RODEVO00.LOG", "not a regular file"));
        EXPECT_EQ(g.log_enabled, 0);
        EXPECT_EQ(g.message_text, "Ik kon logfile niet aanmaken");
        EXPECT_EQ(fs::status("RODEVO00.LOG").type(), c.type);
        fs::remove("RODEVO00.LOG");
    }
}

// A running program holds a lock on its log: a second program started in the same folder leaves that log whole
// and makes none of its own; once no program holds it, the old log is replaced as always.
TEST_F(LogFile, TheLogOfAProgramThatStillRunsIsLeftWhole)
{
    write_file("RODEVO00.LOG", "the running program's day\r\n");
    const int other = ::open("RODEVO00.LOG", O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    testing::internal::CaptureStderr();
    sim::open_log();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              cannot_create("RODEVO00.LOG", "een ander programma dat nog draait schrijft erin"));
    EXPECT_EQ(g.log_enabled, 0);
    EXPECT_EQ(g.message_text, "Ik kon logfile niet aanmaken");
    EXPECT_EQ(read_file("RODEVO00.LOG"), "the running program's day\r\n");
    ::close(other);

    sim::reset_state();
    g.log_enabled = 1;
    g.log_file_name = "RODEVO00.LOG";
    sim::open_log();
    ASSERT_EQ(g.log_enabled, 1) << "a log that no program holds is replaced";
    EXPECT_EQ(lines().size(), 1u);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(std::filesystem::status("RODEVO00.LOG").permissions(), std::filesystem::perms(0666 & ~mask))
        << "by a file with the permissions of any new file";
    const int second = ::open("RODEVO00.LOG", O_RDONLY);
    ASSERT_GE(second, 0);
    EXPECT_NE(::flock(second, LOCK_EX | LOCK_NB), 0) << "and this program now holds its own";
    EXPECT_EQ(errno, EWOULDBLOCK);
    ::close(second);
    sim::close_log();
}

// Two programs started together in one folder: the second starts its log at every moment of this one's start,
// system call after system call, on an old log and where none is. Exactly one of them writes the log, and that
// log is whole; the other says that its log was not made, and no file is left but the log.
TEST_F(LogFile, OfTwoProgramsStartedTogetherExactlyOneWritesTheLog)
{
    const std::string refused = cannot_create("RODEVO00.LOG", "een ander programma dat nog draait schrijft erin");
    for (const bool old_log : {true, false}) {
        for (int calls = 0;; ++calls) {
            SCOPED_TRACE(std::string(old_log ? "on an old log" : "where no log is") +
                         ", the second program held before call " + std::to_string(calls));
            ASSERT_LT(calls, 1000) << "the start of a log takes a few dozen system calls";
            for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
            if (old_log) write_file("RODEVO00.LOG", "yesterday's log\r\n");
            sim::reset_state();
            plat::forget_held_files();
            g.log_enabled = 1;
            g.log_file_name = "RODEVO00.LOG";
            SecondProgram second(calls);
            if (!second.traced()) GTEST_SKIP() << "this system lets no test trace its child";
            if (!second.held()) break;  // its start was over before this one's
            testing::internal::CaptureStderr();
            sim::open_log();
            const std::string said = testing::internal::GetCapturedStderr();
            const bool logs = g.log_enabled == 1;
            second.go_on();
            sim::log_event(2, "this program's day");
            sim::close_log();

            EXPECT_NE(logs, second.logs()) << "exactly one of the two logs";
            EXPECT_EQ(said, logs ? "" : refused);
            EXPECT_EQ(second.said(), second.logs() ? "" : refused);
            EXPECT_EQ(g.message_text, logs ? "" : "Ik kon logfile niet aanmaken");
            const auto l = lines();
            ASSERT_EQ(l.size(), 8u) << "a start line, one event, the end line and five empty lines";
            EXPECT_EQ(l[1], logs ? "00:00:00; RIJWEG : this program's day" : "00:00:00; RIJWEG : the second program's day");
            EXPECT_EQ(names_here(), std::vector<std::string>{"RODEVO00.LOG"});
        }
    }
}

// A program ended from outside (TERM) at any moment of its start leaves in the log's place the old log whole or
// its own new log with its start line, and no other file.
TEST_F(LogFile, AProgramEndedWhileItStartsItsLogLeavesAWholeLog)
{
    for (int calls = 0;; ++calls) {
        SCOPED_TRACE("ended at call " + std::to_string(calls));
        ASSERT_LT(calls, 1000);
        for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
        write_file("RODEVO00.LOG", "yesterday's log\r\n");
        SecondProgram second(calls);
        if (!second.traced()) GTEST_SKIP() << "this system lets no test trace its child";
        if (!second.held()) break;
        second.go_on(SIGTERM);
        EXPECT_FALSE(second.logs()) << "the signal ended it";
        EXPECT_EQ(names_here(), std::vector<std::string>{"RODEVO00.LOG"});
        if (read_file("RODEVO00.LOG") != "yesterday's log\r\n") {
            EXPECT_EQ(lines().size(), 1u) << "the new log has its start line";
        }
    }
}

// A disk too full for the new log's start line: the log is not made, an old log of that name stays as it was, and
// the file begun for the new one goes again.
TEST_F(LogFile, ALogWhoseStartLineFindsNoRoomIsNotMadeAndTheOldOneStays)
{
    for (const bool old_log : {false, true}) {
        SCOPED_TRACE(old_log ? "an old log" : "no old log");
        sim::reset_state();
        g.log_enabled = 1;
        g.log_file_name = "RODEVO00.LOG";
        if (old_log) write_file("RODEVO00.LOG", "yesterday's log\r\n");
        const std::vector<std::string> before = names_here();
        {
            const DiskRoom full(0);
            sim::open_log();
            sim::log_event(2, "later events are simply not logged");
            sim::close_log();
        }
        EXPECT_EQ(g.log_enabled, 0);
        EXPECT_EQ(g.message_kind, 2);
        EXPECT_EQ(g.message_text, "Ik kon logfile niet aanmaken");
        EXPECT_EQ(names_here(), before) << "no file is left behind";
        if (old_log) {
            EXPECT_EQ(read_file("RODEVO00.LOG"), "yesterday's log\r\n") << "byte for byte as it was";
        }
    }
}

TEST_F(LogFile, ADiskThatFillsLaterInTheDayEndsTheProgramOnTheFatalScreen)
{
    sim::open_log();
    const auto start_line = std::filesystem::file_size("RODEVO00.LOG");
    // Standard error goes into a pipe: a file to capture it in would find no room either.
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const int saved_stderr = ::dup(2);
    ::dup2(pipe_ends[1], 2);
    ::close(pipe_ends[1]);
    {
        const DiskRoom full(start_line);
        try {
            sim::log_event(2, "no room for this line");
            ADD_FAILURE() << "the program should have ended";
        } catch (const simtest::ProgramEnded& end) {
            EXPECT_EQ(end.code, plat::exit_status::failure);
        }
    }
    std::fflush(stderr);
    ::dup2(saved_stderr, 2);
    ::close(saved_stderr);
    std::string said(4096, '\0');
    said.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(pipe_ends[0], said.data(), said.size()))));
    ::close(pipe_ends[0]);
    EXPECT_EQ(said,
              std::string(sim::station().program_name) + ": logfile RODEVO00.LOG niet weggeschreven (" +
                  std::strerror(EFBIG) + ")\nEr is een fout opgetreden bij het wegschrijven van de logfile\n")
        << "the log and the reason are named before the fatal text";
    EXPECT_EQ(g.fatal_text, "Er is een fout opgetreden bij het wegschrijven van de logfile");
    EXPECT_EQ(g.log_enabled, 0);
    EXPECT_EQ(std::filesystem::file_size("RODEVO00.LOG"), start_line) << "the start line is kept";
}

TEST_F(LogFile, ADirectoryWhereTheLogGoesIsLeftAloneEmptyOrNot)
{
    for (const bool holds_a_file : {false, true}) {
        sim::reset_state();
        g.log_enabled = 1;
        g.log_file_name = "RODEVO00.LOG";
        std::filesystem::remove_all("RODEVO00.LOG");
        std::filesystem::create_directory("RODEVO00.LOG");
        if (holds_a_file) write_file("RODEVO00.LOG/keep.txt", "keep");
        testing::internal::CaptureStderr();
        sim::open_log();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), cannot_create("RODEVO00.LOG", "Is a directory"));
        EXPECT_EQ(g.log_enabled, 0) << holds_a_file;
        EXPECT_EQ(g.message_kind, 2) << holds_a_file;
        EXPECT_EQ(g.message_text, "Ik kon logfile niet aanmaken") << holds_a_file;
        EXPECT_TRUE(std::filesystem::is_directory("RODEVO00.LOG")) << holds_a_file;
        EXPECT_EQ(read_file("RODEVO00.LOG/keep.txt"), holds_a_file ? "keep" : "");
        sim::log_event(2, "later events are simply not logged");
        sim::close_log();
    }
}

TEST_F(LogFile, AFatalErrorClosesTheLogWithItsEndLine)
{
    sim::open_log();
    sim::log_event(2, "before the error");
    g.fatal_text = "kon dienstregeling niet vinden!";
    g.timetable_line_no = 0;
    EXPECT_THROW(sim::fatal_error(), simtest::ProgramEnded);
    const auto l = lines();
    ASSERT_EQ(l.size(), 8u);
    EXPECT_NE(l[2].find(" Einde programma."), std::string::npos);
    EXPECT_EQ(plat::mode(), plat::Mode::text80x25);
}

}  // namespace
