// Programs without a display: the reasons read from the environment, and every program ending at once with one line.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "internal.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using Env = std::map<std::string, std::string>;

// The returned function holds its own copy of the map, so the pointers it hands out stay good for
// as long as that function object lives. An absent name gives nullptr, as getenv does, while a
// name set to empty text gives a pointer to an empty string. The two can thus be tested apart.
plat::detail::EnvLookup lookup(const Env& env)
{
    return [env](const char* name) -> const char* {
        const auto found = env.find(name);
        return found == env.end() ? nullptr : found->second.c_str();
    };
}

// The defaults also stand for a run that never started, when the temporary folder cannot be made.
struct Ended {
    int exit_code = -1;  ///< -1: killed by a signal or the timeout
    double seconds = 0;
    std::string err;
    std::vector<fs::path> left_behind;
};

// Runs `binary` in an empty folder with exactly `env` as its environment; kills it after 5 s.
Ended run_with_env(const std::string& binary, const Env& env)
{
    Ended ended;
    std::string pattern = (fs::temp_directory_path() / "stelvora_display_XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be a writable string; afterwards it
    // holds the real folder name.
    if (!mkdtemp(pattern.data())) return ended;
    // The stderr file lies beside the work folder, not in it, or it would count as left behind by
    // the program.
    const fs::path base = pattern, work = base / "work", err = base / "stderr";
    fs::create_directories(work);
    std::vector<std::string> env_text;
    for (const auto& [name, value] : env) env_text.push_back(name + "=" + value);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> envp;
        // The pointers are taken once env_text is complete, because growing that vector could move
        // its strings and leave them dangling.
        for (auto& e : env_text) envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The folder changes before execve, so a relative path in binary would be looked up from
        // the empty work folder. _exit ends the child without running the exit handlers or
        // flushing the stream buffers it copied from the test process.
        if (chdir(work.c_str()) != 0 || err_fd < 0) _exit(125);
        dup2(err_fd, STDERR_FILENO);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        execve(binary.c_str(), argv, envp.data());
        // Reached only when execve fails, since on success it does not return; 126 then tells this
        // apart from the 125 of a failed set-up.
        _exit(126);
    }
    int status = 0;
    for (;;) {
        // WNOHANG keeps the wait from blocking, which is what lets the loop watch the clock.
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) {
            kill(pid, SIGKILL);
            // The killed child is still waited for, so that no zombie remains; the -1 then marks
            // the timeout and keeps exit_code at -1.
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ended.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != -1 && WIFEXITED(status)) ended.exit_code = WEXITSTATUS(status);
    // Both results are read after the child has ended and before remove_all deletes them.
    ended.err = testsupport::read_file(err);
    for (const auto& entry : fs::directory_iterator(work)) ended.left_behind.push_back(entry.path().filename());
    fs::remove_all(base);
    return ended;
}

}  // namespace

TEST(NoDisplay, TheEnvironmentTellsWhetherAWindowMayBeTried)
{
    struct Case {
        Env env;
        // Empty when a window may be tried.
        std::string missing;
        std::string named;
    };
    // An empty value counts as unset, and DISPLAY is named ahead of WAYLAND_DISPLAY when both are
    // set. The offscreen and dummy drivers rule a window out even with a display, while kmsdrm
    // allows one without either variable.
    const Case cases[] = {
        {{}, "no DISPLAY or WAYLAND_DISPLAY set", "the display"},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "no DISPLAY or WAYLAND_DISPLAY set", "the display"},
        {{{"DISPLAY", ":0"}}, "", "DISPLAY=:0"},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, "", "WAYLAND_DISPLAY=wayland-0"},
        {{{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "", "DISPLAY=:1"},
        {{{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "offscreen"}}, "SDL_VIDEODRIVER=offscreen shows no window", "DISPLAY=:0"},
        {{{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "dummy"}}, "SDL_VIDEODRIVER=dummy shows no window", "DISPLAY=:0"},
        {{{"SDL_VIDEODRIVER", "kmsdrm"}}, "", "the display"},
    };
    for (const auto& c : cases) {
        // begin() may not be dereferenced on an empty map, hence the separate label. Otherwise the
        // label shows the alphabetically first variable, so several cases share "DISPLAY=:0".
        const std::string where = c.env.empty() ? "(empty)" : c.env.begin()->first + "=" + c.env.begin()->second;
        EXPECT_EQ(plat::detail::display_missing(lookup(c.env)), c.missing) << where;
        EXPECT_EQ(plat::detail::display_named(lookup(c.env)), c.named) << where;
    }
    // The line break inside the reason must come out as a space, or the message would no longer be
    // one line.
    EXPECT_EQ(plat::detail::no_window_line("kwah", "DISPLAY=:5: Couldn't\nopen"),
              "kwah: cannot open a window (DISPLAY=:5: Couldn't open); to run without a display, give it a script: "
              "STELVORA_SCRIPT=FILE kwah");
}

TEST(NoDisplay, EveryProgramEndsAtOnceWithOneLine)
{
    const std::pair<const char*, const char*> programs[] = {
        {"kwah", PROGRAM_KWAH}, {"kwhvs", PROGRAM_KWHVS}, {"gidsl", PROGRAM_GIDSL}, {"lograp", PROGRAM_LOGRAP}};
    struct Case {
        Env env;
        const char* reason;
    };
    // The leak checker of a sanitizer build would report what the display libraries keep at exit.
    const Env base{{"PATH", "/usr/bin:/bin"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    // The last two reasons stop at a space, so the check on the start of the line leaves the rest
    // of the reason open.
    const Case cases[] = {
        {{}, "(no DISPLAY or WAYLAND_DISPLAY set)"},
        {{{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "dummy"}}, "(SDL_VIDEODRIVER=dummy shows no window)"},
        {{{"DISPLAY", ":4711"}}, "(DISPLAY=:4711 "},
        {{{"WAYLAND_DISPLAY", "stelvora-none"}}, "(WAYLAND_DISPLAY=stelvora-none "},
    };
    for (const auto& [name, binary] : programs) {
        for (const auto& c : cases) {
            Env env = base;
            // insert keeps entries that are already there, so a case that named PATH or
            // ASAN_OPTIONS would not override the base value.
            env.insert(c.env.begin(), c.env.end());
            const Ended ended = run_with_env(binary, env);
            const std::string what = std::string(name) + " " + c.reason;
            EXPECT_EQ(ended.exit_code, plat::exit_status::no_window) << what << "\n" << ended.err;
            EXPECT_LT(ended.seconds, 1.0) << what;
            const std::string start = std::string(name) + ": cannot open a window " + c.reason;
            // Searching backwards from position 0 can match only at the start, so 0 means the line
            // begins with this text.
            EXPECT_EQ(ended.err.rfind(start, 0), 0u) << what << "\n" << ended.err;
            EXPECT_NE(ended.err.find("STELVORA_SCRIPT=FILE " + std::string(name) + "\n"), std::string::npos) << ended.err;
            EXPECT_EQ(std::count(ended.err.begin(), ended.err.end(), '\n'), 1) << what << "\n" << ended.err;
            // front() is evaluated only when the check fails, and then the list is not empty.
            EXPECT_TRUE(ended.left_behind.empty()) << what << ": " << ended.left_behind.front();
        }
    }
}

TEST(WindowFit, OpensAtTheLargestWholeMultipleThatFits)
{
    struct Case {
        int usable_width, usable_height, scale;
    };
    // The smaller of the two whole ratios to 640 x 480 decides, and it does not drop below 1. For
    // 1920x1080 the width allows 3 and the height 2, giving 2; 320x200 and 0x0 still give 1.
    const Case cases[] = {
        {1024, 768, 1},  {1024, 740, 1}, {800, 600, 1},   {640, 480, 1},   {320, 200, 1}, {0, 0, 1},
        {1280, 960, 2},  {1279, 960, 1}, {1280, 959, 1},  {1920, 1080, 2}, {1920, 1040, 2},
        {2560, 1440, 3}, {2560, 1400, 2}, {3840, 2160, 4}, {1080, 1920, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::detail::window_scale(c.usable_width, c.usable_height), c.scale)
            << c.usable_width << "x" << c.usable_height;
    }
}

TEST(WindowFit, PictureKeepsItsProportionsBetweenBars)
{
    struct Case {
        int out_width, out_height, picture_width, picture_height;
        plat::detail::PictureRect shown;
    };
    // The tighter side sets the size and the rest is halved into bars. At 1920x1080 the height
    // gives a width of 1080 * 640 / 480 = 1440, leaving 240 on each side. At 1001x751 the height
    // is 750.75, cut to 750, and half of the one spare row rounds to 0.
    const Case cases[] = {
        {1280, 960, 640, 480, {0, 0, 1280, 960}},
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {1920, 1080, 640, 480, {240, 0, 1440, 1080}},   // bars left and right
        {1000, 1000, 640, 480, {0, 125, 1000, 750}},    // bars above and below
        {1001, 751, 640, 480, {0, 0, 1001, 750}},       // an odd pixel left over goes below
        {1280, 960, 640, 350, {0, 130, 1280, 700}},     // the EGA screen keeps its own proportions
        {1280, 960, 640, 400, {0, 80, 1280, 800}},
        {0, 0, 640, 480, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto r = plat::detail::picture_rect(c.out_width, c.out_height, c.picture_width, c.picture_height);
        const std::string what = std::to_string(c.out_width) + "x" + std::to_string(c.out_height);
        EXPECT_EQ(r.x, c.shown.x) << what;
        EXPECT_EQ(r.y, c.shown.y) << what;
        EXPECT_EQ(r.width, c.shown.width) << what;
        EXPECT_EQ(r.height, c.shown.height) << what;
    }
}

TEST(WindowFit, PointerMapsBackToScreenPixels)
{
    struct Case {
        plat::detail::PictureRect shown;
        int picture_width, picture_height;
        double out_x, out_y;
        int x, y;
    };
    // Positions ending in .5 are pixel centres. The bar's offset comes off first, then the scale,
    // then the result is held inside the picture: on the right bar, 1900 is clamped to 639, while
    // 1070 * 480 / 1080 = 475.6 gives row 475.
    const Case cases[] = {
        {{0, 0, 1280, 960}, 640, 480, 0.5, 0.5, 0, 0},
        {{0, 0, 1280, 960}, 640, 480, 1.5, 1.5, 0, 0},          // both output pixels of screen pixel 0
        {{0, 0, 1280, 960}, 640, 480, 2.5, 3.5, 1, 1},
        {{0, 0, 1280, 960}, 640, 480, 1279.5, 959.5, 639, 479},
        {{240, 0, 1440, 1080}, 640, 480, 240.5, 540.5, 0, 240},
        {{240, 0, 1440, 1080}, 640, 480, 1679.5, 1079.5, 639, 479},
        {{240, 0, 1440, 1080}, 640, 480, 100, 100, 0, 44},      // on the left bar: the left edge
        {{240, 0, 1440, 1080}, 640, 480, 1900, 1070, 639, 475}, // on the right bar: the right edge
        {{0, 130, 1280, 700}, 640, 350, 640.5, 130.5, 320, 0},
        {{0, 130, 1280, 700}, 640, 350, 640, 900, 320, 349},
    };
    for (const auto& c : cases) {
        // No case expects -1, so an output left unwritten fails the check.
        int x = -1, y = -1;
        plat::detail::output_to_picture(c.shown, c.picture_width, c.picture_height, c.out_x, c.out_y, x, y);
        EXPECT_EQ(x, c.x) << c.out_x << "," << c.out_y;
        EXPECT_EQ(y, c.y) << c.out_x << "," << c.out_y;
    }
}

TEST(WindowFit, EachOutputPixelShowsThePicturePixelThePointerThereSelects)
{
    // Drawn without a renderer, every output pixel takes the picture pixel under its centre: the one a click on
    // it reports. At a whole multiple each picture pixel fills its square; at any size every one shows.
    for (const int shown : {640, 1280, 1440, 1001, 750, 333}) {
        // Starting at -1 lets picture pixel 0 pass as a step of one.
        int last = -1;
        for (int offset = 0; offset < shown; ++offset) {
            const int source = plat::detail::picture_source(offset, shown, 640);
            int x = -1, y = -1;
            plat::detail::output_to_picture({0, 0, shown, shown}, 640, 640, offset + 0.5, 0.5, x, y);
            ASSERT_EQ(source, x) << shown << " at " << offset;
            if (shown % 640 == 0) {
                ASSERT_EQ(source, offset / (shown / 640)) << shown << " at " << offset;
            }
            // Steps of at most one, together with the end at 639, prove that no picture pixel is
            // skipped when the output is at least as wide as the picture.
            if (shown >= 640) {
                ASSERT_TRUE(source == last || source == last + 1) << shown << " at " << offset;
            }
            last = source;
        }
        // Holds for the shrunk size too: the last centre, 332.5 * 640 / 333 = 639.04, falls in
        // pixel 639.
        EXPECT_EQ(last, 639) << shown;
    }
}
