/** @file replay_fixture.h Test fixture for the replay's procedures: a scratch working directory with small record files, and the headless platform. */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform.h"
#include "record_format.h"
#include "replay.h"
#include "script.h"

namespace replay_test {

namespace rf = replay_format;

/** The program's end, thrown by the exit handler so that a test can see it. */
struct ProgramEnd {
    int code;
};

inline std::string record(int length) { return std::string(length, ' '); }

inline void put(std::string& r, rf::Field f, std::string_view text) {
    rf::put_text(reinterpret_cast<std::uint8_t*>(r.data()), f, text);
}
inline void put(std::string& r, rf::Field f, int value) {
    rf::put_int16(reinterpret_cast<std::uint8_t*>(r.data()), f, value);
}

inline std::string section_record(std::string_view name, int x, int y, std::string_view draw, std::string_view state) {
    std::string r = record(rf::section::length);
    put(r, rf::section::name, name), put(r, rf::section::x, x), put(r, rf::section::y, y);
    put(r, rf::section::draw, draw), put(r, rf::section::state, state);
    return r;
}
inline std::string signal_record(std::string_view name, int x, int y, int type, std::string_view state) {
    std::string r = record(rf::signal::length);
    put(r, rf::signal::name, name), put(r, rf::signal::x, x), put(r, rf::signal::y, y);
    put(r, rf::signal::type, type), put(r, rf::signal::state, state);
    return r;
}
inline std::string switch_record(std::string_view name, int x, int y, std::string_view a, std::string_view b,
                                 std::string_view state) {
    std::string r = record(rf::switch_::length);
    put(r, rf::switch_::name, name), put(r, rf::switch_::x, x), put(r, rf::switch_::y, y);
    put(r, rf::switch_::leg_a, a), put(r, rf::switch_::leg_b, b), put(r, rf::switch_::state, state);
    return r;
}
inline std::string window_record(std::string_view name, int x, int y, std::string_view spare, std::string_view arrow,
                                 std::string_view number) {
    std::string r = record(rf::window::length);
    put(r, rf::window::name, name), put(r, rf::window::x, x), put(r, rf::window::y, y);
    put(r, rf::window::spare, spare), put(r, rf::window::arrow, arrow), put(r, rf::window::train_number, number);
    return r;
}
inline std::string element_record(std::string_view name, int x, int y, std::string_view text, std::string_view state) {
    std::string r = record(rf::element::length);
    put(r, rf::element::name, name), put(r, rf::element::x, x), put(r, rf::element::y, y);
    put(r, rf::element::text, text), put(r, rf::element::state, state);
    return r;
}
inline std::string event_record(std::string_view time, std::string_view kind, std::string_view a,
                                std::string_view b = "", std::string_view c = "") {
    std::string r = record(rf::event::length);
    put(r, rf::event::date, "20-JAN-1995"), put(r, rf::event::time, time), put(r, rf::event::kind, kind);
    put(r, rf::event::field_a, a), put(r, rf::event::field_b, b), put(r, rf::event::field_c, c);
    return r;
}

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/** Starts the headless platform once for the whole test program, with an exit handler that throws. */
inline void start_platform_once() {
    static bool started = false;
    if (started) return;
    started = true;
    // A script file of this process's own: ctest runs many test processes at once.
    const auto script = std::filesystem::temp_directory_path() / ("replay_tests_empty_" + std::to_string(::getpid()) + ".script");
    write_bytes(script, "wait 1\n");
    setenv("STELVORA_SCRIPT", script.c_str(), 1);
    unsetenv("STELVORA_TRACE");
    plat::init("replay tests");
    std::filesystem::remove(script);  // read whole at start
    plat::set_exit_handler([](int code) { throw ProgramEnd{code}; });
}

/** Makes the platform run `text` from now on; a long wait at the end keeps the keyboard polls going. */
inline void run_script(const std::string& text) {
    plat::script::Script script;
    plat::script::Error error;
    ASSERT_TRUE(plat::script::parse(text + "\nwait 100000000\n", script, error)) << error.message;
    plat::script::start(script);
}

/** A scratch working directory with the replay's state reset; files are written with `file`. */
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_platform_once();
        previous_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("replay_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        lograp::close_all_files();
        lograp::replay = lograp::ReplayState{};
        run_script("start 12:00:00 20.01.1995");
        lograp::replay_setup_display();
        lograp::set_schematic_view_port();
    }
    void TearDown() override {
        lograp::close_all_files();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    void file(const std::string& name, const std::string& bytes) { write_bytes(dir_ / name, bytes); }
    std::string bytes(const std::string& name) { return read_bytes(dir_ / name); }
    bool exists(const std::string& name) { return std::filesystem::exists(dir_ / name); }

    /** Opens the five element files (empty ones where none were written) and the event log "8". */
    void open_files() {
        for (const char* name : {"1", "2", "3", "4", "5", "8"})
            if (!exists(name)) file(name, "");
        lograp::open_record_file(lograp::files.section, "1", rf::section::length, true);
        lograp::open_record_file(lograp::files.signal, "2", rf::signal::length, true);
        lograp::open_record_file(lograp::files.switch_, "3", rf::switch_::length, true);
        lograp::open_record_file(lograp::files.window, "4", rf::window::length, true);
        lograp::open_record_file(lograp::files.element, "5", rf::element::length, true);
        lograp::open_record_file(lograp::files.event_log, "8", rf::event::length, false);
    }

    /** The screen pixel at (x, y) in screen coordinates. */
    static int screen_pixel(int x, int y) { return plat::framebuffer()[static_cast<std::size_t>(y) * plat::screen_width() + x]; }

    std::filesystem::path dir_, previous_;
    static inline int counter_ = 0;
};

}  // namespace replay_test
