/** @file sim_test_env.h Helpers for simulator unit tests: a headless platform, a scratch working directory,
 *  and program ends caught as exceptions. */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "screen/glyphs.h"
#include "screen/palette.h"
#include "screen/tabs.h"
#include "platform.h"
#include "script.h"
#include "model/log.h"
#include "model/state.h"
#include "model/station.h"
#include "model/station_tables.h"
#include "model/station.h"

namespace simtest {

/** True in the station-A build (kwah): cases about station A's own tables, drawing data or rules run only there. */
inline bool station_a_build() { return sim::station().program_name == "kwah"; }

/** Thrown in place of the process exit while a test runs. */
struct ProgramEnded {
    int code;
};

/** The next random(n) of the platform's generator, computed from its current seed without drawing it. */
inline double next_random(int n)
{
    const std::uint32_t seed = plat::random_seed() * 1103515245u + 12345u;
    return static_cast<double>((static_cast<std::uint64_t>(n) * (seed >> 16)) / 65536);
}

/** The build's station as initialisation loads it: its element counts, the tables, the palette and the glyphs. */
inline void load_station()
{
    sim::g.track_count = static_cast<std::uint8_t>(sim::station().track_count);
    sim::g.signal_count = static_cast<std::uint8_t>(sim::station().signal_count);
    sim::g.switch_count = static_cast<std::uint8_t>(sim::station().switch_count);
    sim::g.route_set_mode = 1;
    sim::dim_arrays();
    sim::init_palette();
    sim::make_glyphs();
    sim::load_station_tables();
}

/** The script every test starts on: nothing but the clock's start. */
inline constexpr const char* start_script = "start 09:30:00 15.03.2024\n";

/** Starts the headless platform once, on the start script, and turns program ends into ProgramEnded. */
inline void start_headless_platform()
{
    static bool started = false;
    if (started) return;
    started = true;
    // A script file of this process's own: ctest runs many test processes at once.
    const std::string script = (std::filesystem::temp_directory_path() /
                               ("sim_unit_test_" + std::to_string(::getpid()) + ".script")).string();
    std::ofstream(script) << start_script;
    setenv("STELVORA_SCRIPT", script.c_str(), 1);
    plat::init("simulator tests");
    std::filesystem::remove(script);  // read whole at start
    plat::set_exit_handler([](int code) { throw ProgramEnded{code}; });
}

/** Runs the start script afresh: the virtual clock, the date, the random seed, the keys and the mouse as the
 *  platform's start set them, whatever script an earlier test ran or however far it moved the clock. */
inline void restart_script()
{
    plat::script::Script script;
    plat::script::Error error;
    ASSERT_TRUE(plat::script::parse(start_script, script, error)) << error.message;
    plat::script::start(script);
}

/** A fixture that runs each test in a fresh scratch directory with a fresh simulator state, on the start script
 *  afresh and a 640 x 480 screen. */
class SimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_headless_platform();
        restart_script();
        previous_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("simtest_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        sim::reset_state();
        plat::forget_held_files();
        plat::set_mode(plat::Mode::vga640x480);
        plat::set_char_height(8);
    }
    void TearDown() override
    {
        // A log the test left open is closed, even one it turned off meanwhile, and so is the manual of a Help tab
        // left shown: the next test starts with neither and opens its own.
        sim::g.log_enabled = 1;
        sim::close_log();
        sim::close_manual_file();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    static void write_file(const std::string& name, const std::string& content)
    {
        std::ofstream(name, std::ios::binary) << content;
    }
    /** Makes `name` a file that opens but whose reading fails with an I/O error (EIO): a link to the test's own
     *  memory, which cannot be read from its start. */
    static void write_unreadable_file(const std::string& name)
    {
        std::filesystem::remove(name);
        std::filesystem::create_symlink("/proc/self/mem", name);
    }
    /** Makes `name` a file of `size` bytes that takes no room on the disk (a sparse file of zeros). */
    static void write_sparse_file(const std::string& name, std::uintmax_t size)
    {
        write_file(name, "");
        std::filesystem::resize_file(name, size);
    }
    static std::string read_file(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path previous_, dir_;
};

}  // namespace simtest
