// Test support: runs a program in a fresh folder on a script, collects its exit, output and trace; reads PNGs.
#include "run_program.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

// Gives the bytes unchanged, without line-end translation. A file that cannot be opened reads as
// "", the same as an empty one, so a caller that must tell them apart needs has_file().
std::string read_file(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Run::file(const std::string& name) const
{
    return read_file(dir / name);
}

bool Run::has_file(const std::string& name) const
{
    // Follows symbolic links, so a link whose target does not exist counts as absent.
    return fs::exists(dir / name);
}

namespace {

// Marks that let a plain content string ask write_file() for a special file. Each starts with a
// NUL, which ordinary text lacks, and so needs its length given: a view made from the bare literal
// would end at that NUL. The link and sparse marks are prefixes with a value after them; the other
// two must be the whole content.
constexpr std::string_view link_mark{"\0link to:", 9};
constexpr std::string_view fifo_mark{"\0fifo", 5};
constexpr std::string_view sparse_mark{"\0sparse:", 8};
constexpr std::string_view no_permissions_mark{"\0mode 000", 9};

void write_file(const fs::path& file, const std::string& content)
{
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    if (content.starts_with(link_mark)) {
        // The target is stored as given and need not exist; a relative one is resolved from the
        // folder of the link.
        fs::create_symlink(content.substr(link_mark.size()), file);
        return;
    }
    if (content == fifo_mark) {
        if (::mkfifo(file.c_str(), 0644) != 0)
            throw fs::filesystem_error("mkfifo", file, std::error_code(errno, std::generic_category()));
        return;
    }
    if (content.starts_with(sparse_mark)) {
        std::ofstream(file, std::ios::binary).close();
        // Extending the file writes no data, so on a file system with holes even a huge size takes
        // hardly any disk room.
        fs::resize_file(file, std::stoull(content.substr(sparse_mark.size())));
        return;
    }
    if (content == no_permissions_mark) {
        std::ofstream(file, std::ios::binary).close();
        fs::permissions(file, fs::perms::none);
        return;
    }
    std::ofstream(file, std::ios::binary) << content;
}

}  // namespace

std::string link_to(const std::string& target)
{
    return std::string(link_mark) + target;
}

std::string unreadable_file()
{
    // The link leads each reader to its own memory. Opening it works, but a read from offset 0
    // fails because nothing is mapped there, and that holds for root too, unlike a file of mode
    // 000.
    return link_to("/proc/self/mem");
}

std::string fifo()
{
    return std::string(fifo_mark);
}

std::string sparse_file(std::uintmax_t size)
{
    return std::string(sparse_mark) + std::to_string(size);
}

std::string file_without_permissions()
{
    return std::string(no_permissions_mark);
}

std::string simulator_day_and_quit(const std::string& hhmm, int panel_ms)
{
    return "key Delete\nkey Delete\nkey Delete\nkey Delete\ntype " + hhmm + "\nkey Enter\nwait " +
           std::to_string(panel_ms) + "\nkey Escape\nwait 200\nkey Enter\nwait 200\nkey x\n";
}

Run run_program(const std::string& binary, const std::string& script_text, const Files& files,
                const std::vector<std::string>& args, int timeout_seconds, const Env& env, rlim_t file_size_limit)
{
    Run run;
    // mkdtemp writes the final name over the X's, so it needs a buffer that may be changed.
    std::string pattern = (fs::temp_directory_path() / "stelvora_run_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return run;
    const fs::path base = pattern;
    // The pointer is null, but its deleter still runs when the last copy of the Run goes, so the
    // folder lives as long as any result that refers to it. It is set before the files are
    // written, so that an exception there also removes the folder.
    run.owner = std::shared_ptr<void>(nullptr, [base](void*) {
        if (!std::getenv("STELVORA_KEEP_RUNS")) {
            std::error_code ignored;
            fs::remove_all(base, ignored);
        }
    });
    // The script, trace and captured output lie beside this folder, not in it, so the program
    // finds only the files it was given.
    run.dir = base / "work";
    fs::create_directories(run.dir);
    for (const auto& [name, content] : files) write_file(run.dir / name, content);
    const fs::path script = base / "run.script", trace = base / "run.trace";
    const fs::path out = base / "run.stdout", err = base / "run.stderr";
    write_file(script, script_text);

    std::vector<std::string> argv_text{binary};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : argv_text) argv.push_back(a.data());
        argv.push_back(nullptr);
        // From here a relative `binary` is looked up from the work folder. Exit code 125 means
        // that the preparation in the child failed, 127 that the program could not be started.
        if (chdir(run.dir.c_str()) != 0) _exit(125);
        setenv("STELVORA_SCRIPT", script.c_str(), 1);
        setenv("STELVORA_TRACE", trace.c_str(), 1);
        // Set last, so an entry of `env` can replace the script or trace path above.
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null_fd = open("/dev/null", O_RDONLY);
        if (out_fd < 0 || err_fd < 0 || null_fd < 0) _exit(125);
        dup2(null_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        // An ignored signal stays ignored across exec: the program gets the default a shell gives it.
        std::signal(SIGXFSZ, SIG_DFL);
        // Soft and hard limit are both lowered, so an unprivileged program cannot raise its own
        // again. The limit also covers the trace and the redirected output; RLIM_INFINITY leaves
        // the inherited one.
        const rlimit limit{file_size_limit, file_size_limit};
        if (file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    for (;;) {
        // waitpid has no time limit of its own, so the child is polled every 2 ms until the
        // deadline.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return run;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child, so that no zombie stays and nothing more is written by it
            // when the output is read.
            waitpid(pid, &status, 0);
            run.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // -1 stands for a timeout or an end by a signal; a normal exit gives 0 to 255.
    run.exit_code = !run.timed_out && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_file(out);
    run.err = read_file(err);
    std::istringstream lines(read_file(trace));
    for (std::string line; std::getline(lines, line);) run.trace.push_back(line);
    return run;
}

// Reads any colour type into 8-bit RGB rows without padding, top row first: pixel (x, y) starts at
// (y * width + x) * 3, so (1, 2) in an image 10 wide starts at 63. On false, `image` may already
// be partly changed.
bool load_png(const fs::path& file, Image& image)
{
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::fclose(f);
        return false;
    }
    std::vector<png_byte> row;
    // libpng reports an error by jumping back here, past the rest of the function, so this branch
    // must release everything itself. `row` is declared above so that the jump does not skip its
    // destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // Brings `info` up to date with the conversions requested above; the row size taken from it
    // below depends on that.
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.rgb.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3, 0);
    row.resize(png_get_rowbytes(png, info));
    for (int y = 0; y < image.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        std::copy_n(row.begin(), static_cast<std::size_t>(image.width) * 3,
                    image.rgb.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 3);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

}  // namespace testsupport
