/** @file run_program.h Test support: runs a program binary headless on a script and reads its screenshots back.
 *
 * API:
 *   testsupport::Run r = testsupport::run_program(binary, script_text, files, args, timeout_seconds, env);
 *     Creates a fresh temporary folder, writes `files` (name -> content, bytes as given; names may hold
 *     sub-folders) into its work/ folder, and runs `binary` with `args` there, with STELVORA_SCRIPT set to a file
 *     holding `script_text` and STELVORA_TRACE to a fresh trace file, both outside work/; `env` (name -> value)
 *     is set after those, so it may point either elsewhere (r.trace then stays empty). The program starts with
 *     the default action for SIGXFSZ, whatever this process has set, and with `file_size_limit` bytes as its
 *     file-size limit (RLIMIT_FSIZE), which also bounds its standard output and error files. Waits for the end
 *     (killing the program after `timeout_seconds`) and returns:
 *       r.exit_code   the exit status, or -1 when the program was killed by a signal or the timeout
 *       r.timed_out   true when the timeout struck
 *       r.out, r.err  everything it wrote to standard output and standard error
 *       r.trace       the trace lines ("tone 200 3", "bell", "alert TEXT -> N", "exit 0"), without line ends
 *       r.dir         its working directory; r.file("name") reads a file there ("" when missing),
 *                     r.has_file("name") tells whether it exists
 *     The folder is removed when the last copy of the Run goes, unless STELVORA_KEEP_RUNS is set.
 *     A file whose content is testsupport::link_to(target) is made as a symbolic link to `target`;
 *     testsupport::unreadable_file() is one whose reading fails with an I/O error (EIO): a link to
 *     /proc/self/mem, which opens but cannot be read from its start. A file whose content is testsupport::fifo()
 *     is made as a FIFO (a named pipe) that nothing writes to: opening it to read would wait for ever.
 *     testsupport::sparse_file(size) makes a file of `size` zero bytes that takes no room on the disk, and
 *     testsupport::file_without_permissions() an empty file of mode 000, which only root may read (run such a
 *     test through testsupport::as_user).
 *   testsupport::Image image; bool ok = testsupport::load_png(path, image);
 *     Reads an 8-bit RGB or RGBA PNG (others are converted): image.width, image.height, image.rgb (3 bytes a
 *     pixel, row by row); image.at(x, y) gives {r, g, b}.
 *   testsupport::read_file(path) reads any file as bytes ("" when missing).
 *   testsupport::simulator_day_and_quit(hhmm, panel_ms) gives the script lines that take a simulator from its
 *     title screen to its end: the start-time field cleared, `hhmm` typed and Enter, `panel_ms` on the panel,
 *     then Escape, Ja at the quit question and a key on the exit screen.
 */
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace testsupport {

struct Run {
    int exit_code = -1;
    bool timed_out = false;
    std::string out;
    std::string err;
    std::vector<std::string> trace;
    std::filesystem::path dir;

    std::string file(const std::string& name) const;
    bool has_file(const std::string& name) const;

    std::shared_ptr<void> owner;  ///< removes the folder when the last copy goes
};

using Files = std::map<std::string, std::string>;
using Env = std::map<std::string, std::string>;

/** The content that makes run_program create a symbolic link to `target` in place of a file. */
std::string link_to(const std::string& target);
/** The content of a file that opens but whose reading fails with an I/O error. */
std::string unreadable_file();
/** The content that makes run_program create a FIFO, with no writer, in place of a file. */
std::string fifo();
/** The content that makes run_program create a sparse file of `size` zero bytes. */
std::string sparse_file(std::uintmax_t size);
/** The content that makes run_program create an empty file that no one but root may read or write. */
std::string file_without_permissions();

Run run_program(const std::string& binary, const std::string& script_text, const Files& files = {},
                const std::vector<std::string>& args = {}, int timeout_seconds = 120, const Env& env = {},
                rlim_t file_size_limit = RLIM_INFINITY);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::array<std::uint8_t, 3> at(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

bool load_png(const std::filesystem::path& file, Image& image);

std::string read_file(const std::filesystem::path& file);

std::string simulator_day_and_quit(const std::string& hhmm, int panel_ms = 1000);

}  // namespace testsupport
