/** @file record_files.cpp Record access to the replay's data files, with every failure turned into an error number. */
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform.h"
#include "replay.h"

namespace lograp {

ReplayFiles files;

void raise_error(int number) { throw ReplayError{number, "", {}}; }

void raise_file_error(int number, const std::string& path, plat::FileError cause) {
    throw ReplayError{number, path, cause};
}

int error_number_for(plat::FileError cause, const std::string& path) {
    if (cause.not_regular) return error::path_file_access;
    switch (cause.system) {
    case ENOENT: {
        const auto slash = path.rfind('/');
        struct stat st {};
        if (slash != std::string::npos && stat(path.substr(0, slash + 1).c_str(), &st) != 0)
            return error::path_not_found;
        return error::file_not_found;
    }
    case ENOTDIR: return error::path_not_found;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error::disk_full;
    case EROFS:
    case EACCES:
    case EPERM: return error::permission_denied;
    case EMFILE:
    case ENFILE: return error::too_many_files;
    case ENAMETOOLONG:
    case EINVAL: return error::bad_file_name;
    case EISDIR: return error::path_file_access;
    default: return error::device_io;
    }
}

namespace {

/** The error number of a failed opening of `path`: a file that is there but cannot be read is an access error,
 *  not a write-protected disk, which is kept for a file that can be read but not written. */
int open_error_number(plat::FileError cause, const std::string& path) {
    if ((cause.system == EACCES || cause.system == EPERM) && ::access(path.c_str(), R_OK) != 0)
        return error::path_file_access;
    return error_number_for(cause, path);
}

}  // namespace

void open_record_file(RecordFile& file, const std::string& path, int record_length, bool writable) {
    file.path = path;
    file.record_length = record_length;
    file.buffer.assign(record_length, ' ');
    // Only a regular file is a record file: a directory, a FIFO or a device is refused at once, never waited on.
    // A file written back to is the replay's own: one that leads to another file the run holds (the event log, a
    // second name of another element file) is not written through.
    if (writable) {
        const plat::HeldFile own{path, std::string(data_file_role)};
        if (plat::may_write(path, plat::Writing::append, &own).held) raise_file_error(error::path_file_access, path);
    }
    // A station's records take some hundreds of kilobytes at most (the authored day's log 194 kB). A file beyond
    // the bound of the text files is no station's (a sparse file of gigabytes, say), and the reset would rewrite
    // it record by record until the disk is full: it is refused as too large to be held, as a text file is,
    // before a record is read or written.
    const plat::OpenedFile opened = plat::open_regular_file(path, writable, plat::largest_whole_file);
    file.fd = opened.fd;
    if (opened.error.system == EFBIG) raise_file_error(error::out_of_memory, path, opened.error);
    if (file.fd < 0) raise_file_error(open_error_number(opened.error, path), path, opened.error);
}

long record_count(const RecordFile& file) {
    struct stat st {};
    if (file.fd < 0 || file.record_length <= 0) return 0;
    if (fstat(file.fd, &st) != 0) raise_file_error(error::device_io, file.path, plat::system_error(errno));
    return static_cast<long>(st.st_size / file.record_length);  // a trailing partial record does not count
}

void read_record(RecordFile& file, long k) {
    std::fill(file.buffer.begin(), file.buffer.end(), ' ');
    if (file.fd < 0 || k < 1) return;
    const off_t at = static_cast<off_t>(k - 1) * file.record_length;
    std::size_t done = 0;
    while (done < file.buffer.size()) {
        const ssize_t n = ::pread(file.fd, file.buffer.data() + done, file.buffer.size() - done, at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raise_file_error(error::device_io, file.path, plat::system_error(errno));
        if (n == 0) break;  // past the end the rest stays blank
        done += static_cast<std::size_t>(n);
    }
}

void write_record(RecordFile& file, long k) {
    if (file.fd < 0 || k < 1) raise_error(error::device_io);
    const off_t at = static_cast<off_t>(k - 1) * file.record_length;
    std::size_t done = 0;
    while (done < file.buffer.size()) {
        const ssize_t n = ::pwrite(file.fd, file.buffer.data() + done, file.buffer.size() - done, at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const plat::FileError cause = plat::system_error(n < 0 ? errno : ENOSPC);
            raise_file_error(error_number_for(cause, file.path), file.path, cause);
        }
        done += static_cast<std::size_t>(n);
    }
}

void close_all_files() {
    for (RecordFile* f : {&files.section, &files.signal, &files.switch_, &files.window, &files.element,
                          &files.event_log}) {
        if (f->fd >= 0) ::close(f->fd);
        f->fd = -1;
    }
}

bool file_has_data(const std::string& path) {
    const plat::FoundFile there = plat::look_at(path);
    return there.kind == plat::FileKind::regular && there.size > 0;
}

void remove_empty_file(const std::string& path, const plat::HeldFile& own) {
    const plat::FoundFile there = plat::look_at(path);
    if (there.kind != plat::FileKind::regular || there.size != 0) return;
    // No file the run holds for anything else (the script, the trace) is removed.
    if (plat::may_write(path, plat::Writing::remove, &own)) return;
    ::unlink(path.c_str());
}

TextLines::Iterator& TextLines::Iterator::operator++() {
    ended_ = rest_.empty();
    const std::size_t end = rest_.find('\n');
    line_ = rest_.substr(0, end);
    if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    return *this;
}

TextLines read_text_lines(const std::string& path) {
    plat::FileText file = plat::read_whole_file(path);
    if (!file.opened) raise_file_error(open_error_number(file.error, path), path, file.error);
    // A file too large to be read whole would exhaust the memory if it were.
    if (file.error.system == EFBIG) raise_file_error(error::out_of_memory, path, file.error);
    if (file.error) raise_file_error(error::device_io, path, file.error);
    return TextLines(std::move(file.text));
}

}  // namespace lograp
