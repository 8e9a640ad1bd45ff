/** @file fuzz_support.h Shared pieces of the fuzz targets: a scratch working directory, the headless platform
 *  with program ends turned into exceptions, and the check that stops the fuzzer on a broken rule. */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "platform.h"

namespace fuzz {

/** Thrown by the exit handler in place of the process exit. */
struct ProgramEnded {
    int code;
};

/** The folder the target works in; removed when the fuzzer ends normally. */
inline std::filesystem::path& scratch_dir()
{
    static std::filesystem::path dir;
    return dir;
}

/** Writes `content` byte for byte into `name` in the working directory. */
inline void write_file(const std::string& name, std::string_view content)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

/** The bytes of `name`, or "" when it does not exist. */
inline std::string read_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void remove_file(const std::string& name)
{
    std::error_code ec;
    std::filesystem::remove(name, ec);
}

/** Moves into a fresh scratch folder and starts the headless platform on a script of `script_text`; every
 *  program end throws ProgramEnded from then on. Call once, from LLVMFuzzerInitialize. */
inline void start(std::string_view program, std::string_view script_text)
{
    namespace fs = std::filesystem;
    scratch_dir() =
        fs::temp_directory_path() / ("stelvora_fuzz_" + std::string(program) + "_" + std::to_string(::getpid()));
    fs::remove_all(scratch_dir());
    fs::create_directories(scratch_dir());
    fs::current_path(scratch_dir());
    write_file("fuzz.script", script_text);
    ::setenv("STELVORA_SCRIPT", (scratch_dir() / "fuzz.script").c_str(), 1);
    ::unsetenv("STELVORA_TRACE");
    plat::init(program);
    plat::set_exit_handler([](int code) { throw ProgramEnded{code}; });
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(scratch_dir(), ec);
    });
}

/** Stops the fuzzer with a report when a rule that every input must keep is broken. */
inline void require(bool ok, const char* rule, std::string_view detail = {})
{
    if (ok) return;
    std::fprintf(stderr, "rule broken: %s [%.*s]\n", rule, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace fuzz
