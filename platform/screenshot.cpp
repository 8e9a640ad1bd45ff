// Screenshots: the screen in true colours through the current palette, written as a PNG.
#include <png.h>

#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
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

/** Why the picture may not take the name `file_name`, which leads to `target`, or "" when it may: the name is a
 *  folder's, the run holds that file or one that a link on the way names, or what is there is no regular file or
 *  is write-protected. */
std::string refusal(const std::string& file_name, const std::string& target)
{
    const std::string last = std::filesystem::path(target).filename().string();
    if (last.empty() || last == "." || last == "..") return std::strerror(EISDIR);
    // Neither a file the run holds nor anything but a regular file is an earlier picture: a folder, a FIFO or a
    // device of that name stays as it is. The rename into place does not ask whether the file it replaces may be
    // written, so that is asked here too.
    if (const WriteRefusal refused = may_write(file_name, Writing::replace)) return refusal_text(refused);
    return "";
}

/** The permission bits of the picture at `file_name`: those of the file it replaces, or those of a new file (0666
 *  less the umask). */
mode_t picture_mode(const std::string& file_name)
{
    struct stat existing {};
    if (::stat(file_name.c_str(), &existing) == 0) return existing.st_mode & 0777;
    return new_file_mode();
}

/** Makes a new file in the open folder `folder` under a short name of its own, ".shot-" and six random letters
 *  or digits, which `name` becomes: its descriptor, or -1 with errno set. */
int make_temporary(int folder, std::string& name)
{
    static std::minstd_rand pick(static_cast<std::uint_fast32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".shot-";
        for (int i = 0; i < 6; ++i) name += letters[pick() % letters.size()];
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

/** Writes the picture to a temporary file in the open folder `folder` and renames it to `last` there, with the
 *  permission bits `mode`; false with the reason in `why` when it fails, and then the temporary file is gone. */
bool write_into(int folder, const std::string& last, mode_t mode, std::string& why)
{
    const EndingSignalsHeldBack held_back;
    std::string temporary;
    const int fd = make_temporary(folder, temporary);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    bool ok = f != nullptr;
    if (!ok) why = std::strerror(errno);
    if (ok) ok = write_png_to(f, why);
    if (ok && std::fflush(f) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    // The temporary file is its owner's alone; the picture gets the mode of the file it replaces, or that of an
    // ordinary new file.
    if (ok) ::fchmod(fd, mode);
    if (f) {
        if (std::fclose(f) != 0 && ok) {
            ok = false;
            why = std::strerror(errno);
        }
    } else {
        ::close(fd);
    }
    if (ok && ::renameat(folder, temporary.c_str(), folder, last.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) ::unlinkat(folder, temporary.c_str(), 0);
    return ok;
}

}  // namespace

bool write_png(const std::string& file_name, std::string* why)
{
    // A link is never replaced: the picture takes the place of what the link leads to, and is refused as that.
    const LinkChain chain = follow_links(file_name);
    const std::string& target = chain.names.back();
    std::string reason = chain.error != 0 ? std::strerror(chain.error) : refusal(file_name, target);
    if (!reason.empty()) {
        if (why) *why = reason;
        return false;
    }
    // The picture goes to a file of its own in the target's folder first, and takes the target's name only once
    // it is whole: an earlier screenshot of that name stays as it was when the writing fails. Both names are taken
    // from the folder's descriptor, so that any name the system takes can be written.
    const std::filesystem::path path(target);
    const std::string folder_name = path.has_parent_path() ? path.parent_path().string() : ".";
    const int folder = ::open(folder_name.c_str(), O_DIRECTORY | O_PATH | O_CLOEXEC);
    bool ok = folder >= 0;
    if (!ok) reason = std::strerror(errno);
    if (ok) ok = write_into(folder, path.filename().string(), picture_mode(target), reason);
    if (folder >= 0) ::close(folder);
    if (!ok && why) *why = reason.empty() ? "write failed" : reason;
    return ok;
}

}  // namespace plat
