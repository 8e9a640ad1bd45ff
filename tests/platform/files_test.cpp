/** @file files_test.cpp Files: opened without blocking, read whole up to a bound, and the files a run holds. */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform.h"

namespace {

namespace fs = std::filesystem;

/** Runs each test in a fresh folder of its own as the working directory, with an empty list of held files. */
class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("files_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub");
        fs::current_path(dir_);
        plat::forget_held_files();
    }
    void TearDown() override
    {
        plat::forget_held_files();
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    static void write(const std::string& name, const std::string& content)
    {
        std::ofstream(name, std::ios::binary) << content;
    }

private:
    fs::path previous_, dir_;
};

// What a name stands for decides how it opens: a regular file opens, anything else is refused at once.
TEST_F(Files, OnlyARegularFileOpensAndNothingBlocks)
{
    write("plain.txt", "text");
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    fs::create_symlink("plain.txt", "link");
    const struct {
        const char* name;
        int error;  // 0 when it opens
    } cases[] = {
        {"plain.txt", 0}, {"link", 0}, {"sub", EISDIR}, {"fifo", plat::not_a_regular_file},
        {"/dev/null", plat::not_a_regular_file}, {"missing", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool write_too : {false, true}) {
            errno = 0;
            const int fd = plat::open_regular_file(c.name, write_too);
            EXPECT_EQ(fd < 0 ? errno : 0, c.error) << write_too;
            if (fd < 0) continue;
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "a regular file is read in blocking mode";
            ::close(fd);
        }
        const plat::FileText file = plat::read_whole_file(c.name);
        EXPECT_EQ(file.error, c.error);
    }
    EXPECT_EQ(plat::error_text(plat::not_a_regular_file), "not a regular file");
    EXPECT_EQ(plat::error_text(EISDIR), std::strerror(EISDIR));
}

// A file larger than any the programs read is refused before it is read, however little room it takes on disk;
// a stream is cut off once that much has come. A pipe is read to its end where pipes are allowed.
TEST_F(Files, AWholeFileIsReadUpToABoundAndAPipeWhereOneIsAllowed)
{
    write("exact", std::string(1000, 'x'));
    write("sparse", "");
    fs::resize_file("sparse", std::uintmax_t{4} << 30);  // 4 GB of nothing
    write("just_too_large", "");
    fs::resize_file("just_too_large", plat::largest_whole_file + 1);

    EXPECT_EQ(plat::read_whole_file("exact").text, std::string(1000, 'x'));
    for (const char* name : {"sparse", "just_too_large"}) {
        const plat::FileText file = plat::read_whole_file(name, plat::FileKinds::with_pipes);
        EXPECT_TRUE(file.opened) << name;
        EXPECT_EQ(file.error, EFBIG) << name;
        EXPECT_TRUE(file.text.empty()) << name << ": nothing is read";
    }
    const plat::FileText endless = plat::read_whole_file("/dev/zero", plat::FileKinds::with_pipes);
    EXPECT_EQ(endless.error, EFBIG);
    EXPECT_LE(endless.text.size(), plat::largest_whole_file);

    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    std::thread writer([] { std::ofstream("pipe", std::ios::binary) << "wait 100\n"; });
    const plat::FileText piped = plat::read_whole_file("pipe", plat::FileKinds::with_pipes);
    writer.join();
    EXPECT_EQ(piped.error, 0);
    EXPECT_EQ(piped.text, "wait 100\n");
}

// A held file is found by what it is, whatever name reaches it, and by its name in any case of letters, also
// before it exists; other files and other folders are free.
TEST_F(Files, AHeldFileIsFoundByWhatItIsAndByItsNameInAnyCase)
{
    write("RODEVO00.DRG", "timetable");
    write("other.txt", "free");
    fs::create_symlink("RODEVO00.DRG", "link.drg");
    fs::create_hard_link("RODEVO00.DRG", "second_name");
    fs::create_symlink(".", "here");
    plat::hold_file("RODEVO00.DRG", "de dienstregeling");
    plat::hold_file("sub/trace.txt", "de trace");
    plat::hold_file("gidsl.txt", "de handleiding");  // not there yet
    const struct {
        const char* name;
        const char* held;  // the held file's name, or nullptr
    } cases[] = {
        {"RODEVO00.DRG", "RODEVO00.DRG"},
        {"rodevo00.drg", "RODEVO00.DRG"},
        {"./RODEVO00.DRG", "RODEVO00.DRG"},
        {".//rodevo00.DRG", "RODEVO00.DRG"},
        {"here/RODEVO00.DRG", "RODEVO00.DRG"},
        {"link.drg", "RODEVO00.DRG"},
        {"second_name", "RODEVO00.DRG"},
        {"sub/../RODEVO00.DRG", "RODEVO00.DRG"},
        {"sub/TRACE.TXT", "sub/trace.txt"},
        {"GIDSL.TXT", "gidsl.txt"},
        {"./Gidsl.txt", "gidsl.txt"},
        {"other.txt", nullptr},
        {"sub/RODEVO00.DRG", nullptr},
        {"trace.txt", nullptr},
        {"sub", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::HeldFile* held = plat::held_file(c.name);
        if (c.held == nullptr) {
            EXPECT_EQ(held, nullptr) << held->name;
        } else {
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->name, c.held);
        }
    }
    plat::forget_held_files();
    EXPECT_EQ(plat::held_file("RODEVO00.DRG"), nullptr);
}

}  // namespace
