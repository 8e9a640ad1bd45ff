/** @file platform_test_env.h Platform unit tests: a headless platform on a script of the test's own, a trace file
 *  read back, and program ends caught as exceptions. */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform.h"
#include "script.h"

namespace plattest {

/** Thrown in place of the process exit. */
struct ProgramEnded {
    int code;
};

/** A folder of this test process's own, removed when the process ends normally. */
inline std::filesystem::path scratch_dir()
{
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() / ("platform_tests_" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline std::filesystem::path trace_file()
{
    return scratch_dir() / "trace.txt";
}

/** Starts the headless platform once with tracing on, and turns program ends into ProgramEnded. */
inline void start_platform()
{
    static bool started = false;
    if (started) return;
    started = true;
    const auto script = scratch_dir() / "empty.script";
    std::ofstream(script) << "";
    std::ofstream(trace_file()) << "";
    setenv("STELVORA_SCRIPT", script.c_str(), 1);
    setenv("STELVORA_TRACE", trace_file().c_str(), 1);
    plat::init("platform tests");
    plat::set_exit_handler([](int code) { throw ProgramEnded{code}; });
}

/** Runs `text` as the script from now on (fresh virtual clock, key queue and mouse). */
inline void use_script(const std::string& text)
{
    plat::script::Script script;
    plat::script::Error error;
    ASSERT_TRUE(plat::script::parse(text, script, error)) << "line " << error.line << ": " << error.message;
    plat::script::start(script);
}

/** The trace lines written since the test began. */
inline std::vector<std::string> trace_lines()
{
    std::ifstream in(trace_file());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/** Colour number at screen pixel (x, y), whatever the view port. */
inline int at(int x, int y)
{
    return plat::framebuffer()[static_cast<std::size_t>(y * plat::screen_width() + x)];
}

/** How many pixels of the screen hold `colour`. */
inline int count(int colour)
{
    int n = 0;
    for (const auto p : plat::framebuffer()) n += p == colour;
    return n;
}

/** A fresh 640 x 480 screen on an empty script, with an empty trace. */
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_platform();
        std::ofstream(trace_file(), std::ios::trunc) << "";
        use_script("");
        plat::set_mode(plat::Mode::vga640x480);
    }
};

}  // namespace plattest
