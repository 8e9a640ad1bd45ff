/** @file disk_room.h Test support: a disk with only so many bytes of room, as the file-size limit of this process.
 *
 * While a DiskRoom lives, a write that would make a file larger than `bytes` fails with EFBIG (the signal that
 * would otherwise end the process is ignored), the way a write to a full disk fails.
 */
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

class DiskRoom {
public:
    explicit DiskRoom(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit room = before_;
        room.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &room);
    }
    ~DiskRoom()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    DiskRoom(const DiskRoom&) = delete;
    DiskRoom& operator=(const DiskRoom&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int) = nullptr;
};

}  // namespace testsupport
