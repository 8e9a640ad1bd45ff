// Screenshots: the screen in true colours through the current palette, written as a PNG.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "internal.h"

namespace plat {

namespace {

// The image library's errors are kept for the one line the caller writes, not printed by the library itself.
struct PngErrors {
    std::string message;
};

void png_failed(png_structp png, png_const_charp message)
{
    if (auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png)); errors && errors->message.empty())
        errors->message = message;
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

// Writes the screen as a PNG into the open file; false with the reason in `why` when it fails.
bool write_png_to(std::FILE* f, std::string& why)
{
    const auto& s = detail::screen;
    PngErrors errors;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, png_failed, png_warned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        why = "out of memory";
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(s.width) * 3);
    errno = 0;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        why = errno != 0 ? std::strerror(errno) : errors.message;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(x) * 3;
            detail::rgb8(s.pixels[static_cast<std::size_t>(y * s.width + x)], row[i], row[i + 1], row[i + 2]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

/** Holds back every signal that ends a program unless it is caught (TERM, INT, HUP, QUIT, USR1, USR2, ALRM, PIPE,
 *  XCPU, VTALRM, the real-time signals, ...) while it lives, and lets them through again as it goes: one that came
 *  in the meantime is then delivered as usual. The temporary file of a screenshot lives inside it, so that no such
 *  signal ends the program between the file's creation and its rename or removal and leaves it behind. The faults
 *  of the program's own instructions (SEGV, BUS, FPE, ILL, TRAP) stay deliverable: the sanitizers report through
 *  them. Signals that only stop the program or are ignored wait too, which does no harm. */
class EndingSignalsHeldBack {
public:
    EndingSignalsHeldBack()
    {
        sigset_t ending;
        ::sigfillset(&ending);
        for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP}) ::sigdelset(&ending, fault);
        ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
    }
    ~EndingSignalsHeldBack() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeldBack(const EndingSignalsHeldBack&) = delete;
    EndingSignalsHeldBack& operator=(const EndingSignalsHeldBack&) = delete;

private:
    sigset_t before_{};
};

/** Why the picture may not take the name `file_name`, or "" when it may: the name is a folder's, the run holds
 *  that file, or what is there is no regular file or is write-protected. `mode` becomes the permission bits the picture gets:
 *  those of the file it replaces, or those of a new file (0666 less the umask). */
std::string refusal(const std::string& file_name, mode_t& mode)
{
    const std::string last = std::filesystem::path(file_name).filename().string();
    if (last.empty() || last == "." || last == "..") return std::strerror(EISDIR);
    // Neither a file the run holds nor anything but a regular file is an earlier picture: a folder, a FIFO or a
    // device of that name stays as it is. The rename into place does not ask whether the file it replaces may be
    // written, so that is asked here too.
    if (const WriteRefusal refused = may_write(file_name, Writing::replace)) return refusal_text(refused);
    struct stat existing {};
    if (::stat(file_name.c_str(), &existing) == 0) {
        mode = existing.st_mode & 0777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    return "";
}

}  // namespace

bool write_png(const std::string& file_name, std::string* why)
{
    mode_t mode = 0;
    std::string reason = refusal(file_name, mode);
    if (!reason.empty()) {
        if (why) *why = reason;
        return false;
    }
    // The picture goes to a file of its own in the target's folder first, and takes the target's name only once
    // it is whole: an earlier screenshot of that name stays as it was when the writing fails. The temporary
    // name is short, so that any name the folder takes can be written.
    std::string temporary = (std::filesystem::path(file_name).parent_path() / ".shot-XXXXXX").string();
    const EndingSignalsHeldBack held_back;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    bool ok = f != nullptr;
    if (!ok) reason = std::strerror(errno);
    if (ok) ok = write_png_to(f, reason);
    if (ok && std::fflush(f) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    // mkstemp makes the file its owner's alone; the picture gets the mode of the file it replaces, or that of an
    // ordinary new file.
    if (ok) ::fchmod(fd, mode);
    if (f) {
        if (std::fclose(f) != 0 && ok) {
            ok = false;
            reason = std::strerror(errno);
        }
    } else {
        ::close(fd);
    }
    if (ok && std::rename(temporary.c_str(), file_name.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        if (why) *why = reason.empty() ? "write failed" : reason;
    }
    return ok;
}

}  // namespace plat
