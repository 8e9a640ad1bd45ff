/** @file viewer_start_test.cpp The viewer's start in this process: the manual is one of the files the run holds. */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "manual_reader.h"
#include "platform.h"
#include "viewer.h"

namespace {

namespace fs = std::filesystem;

/** The program's end, thrown by the exit handler. */
struct ProgramEnd {
    int code;
};

TEST(ViewerStart, HoldsTheManualFromTheStart)
{
    const fs::path before = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("viewer_start_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    std::ofstream(manual::manual_file_name) << "*Kop\n";
    std::ofstream("start.script") << "start 12:00:00\nwait 10\nkey Escape\n";
    setenv("STELVORA_SCRIPT", (dir / "start.script").c_str(), 1);
    unsetenv("STELVORA_TRACE");
    plat::set_exit_handler([](int code) { throw ProgramEnd{code}; });
    int status = -1;
    try {
        viewer::viewer_main();
    } catch (const ProgramEnd& end) {
        status = end.code;
    }
    plat::set_exit_handler({});
    EXPECT_EQ(status, 0);
    const plat::HeldFile* held = plat::held_file(manual::manual_file_name);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->what, "de handleiding");
    fs::current_path(before);
    fs::remove_all(dir);
}

}  // namespace
