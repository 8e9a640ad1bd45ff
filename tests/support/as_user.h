/** @file as_user.h Test support: a part of a test run as a user whom the modes of files bind.
 *
 * API:
 *   EXPECT_TRUE(testsupport::as_user([&] { ...checks... }));
 *     Runs the checks in a child process: when the test runs as root, whose override of file modes would let it
 *     read a file of mode 000, as user and group 65534 (nobody), else as the test's own user. The checks report
 *     their failures as anywhere in a test (the child prints them); true when the child ended with none. The
 *     user must be able to look into the working directory and to read what the checks read.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline bool as_user(const std::function<void()>& checks)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        // The child never returns into the test: an exception that escapes the checks ends it too.
        int status = 0;
        try {
            checks();
            status = testing::Test::HasFailure() ? 1 : 0;
        } catch (...) {
            status = 101;
        }
        std::fflush(stdout);
        ::_exit(status);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testsupport
