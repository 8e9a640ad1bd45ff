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
    const plat::FileError none, is_a_directory = plat::system_error(EISDIR), missing = plat::system_error(ENOENT);
    const struct {
        const char* name;
        plat::FileError error;  // none when it opens
    } cases[] = {
        {"plain.txt", none}, {"link", none}, {"sub", is_a_directory}, {"fifo", plat::not_a_regular_file},
        {"/dev/null", plat::not_a_regular_file}, {"missing", missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool write_too : {false, true}) {
            const plat::OpenedFile opened = plat::open_regular_file(c.name, write_too);
            const int fd = opened.fd;
            EXPECT_EQ(opened.error, c.error) << write_too;
            EXPECT_EQ(fd < 0, static_cast<bool>(c.error)) << write_too;
            if (fd < 0) continue;
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "a regular file is read in blocking mode";
            ::close(fd);
        }
        const plat::FileText file = plat::read_whole_file(c.name);
        EXPECT_EQ(file.error, c.error);
    }
    EXPECT_EQ(plat::error_text(plat::not_a_regular_file), "not a regular file");
    EXPECT_EQ(plat::error_text(is_a_directory), std::strerror(EISDIR));
    EXPECT_EQ(plat::system_error(0), plat::system_error(EIO)) << "a failure always has a reason";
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
        EXPECT_EQ(file.error, plat::system_error(EFBIG)) << name;
        EXPECT_TRUE(file.text.empty()) << name << ": nothing is read";
    }
    const plat::FileText endless = plat::read_whole_file("/dev/zero", plat::FileKinds::with_pipes);
    EXPECT_EQ(endless.error, plat::system_error(EFBIG));
    EXPECT_LE(endless.text.size(), plat::largest_whole_file);

    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    std::thread writer([] { std::ofstream("pipe", std::ios::binary) << "wait 100\n"; });
    const plat::FileText piped = plat::read_whole_file("pipe", plat::FileKinds::with_pipes);
    writer.join();
    EXPECT_FALSE(piped.error);
    EXPECT_EQ(piped.text, "wait 100\n");
}

// What stands at a name is told the same way for every program's files: a regular file in any case of its
// letters before anything else of that name, then a folder or anything else as what it is, else nothing.
TEST_F(Files, WhatStandsAtANameIsToldAlikeForEveryFile)
{
    write("plain.txt", "text");
    write("MIXED.TXT", "text");
    fs::create_directory("Both.ini");
    write("BOTH.INI", "text");
    ASSERT_EQ(::mkfifo("FIFO.INI", 0644), 0);
    fs::create_symlink("nowhere", "dangling");
    using Kind = plat::FileKind;
    const struct {
        const char* name;
        Kind kind;
        const char* found;  // the name it stands under
        plat::FileError error;
    } cases[] = {
        {"plain.txt", Kind::regular, "plain.txt", {}},
        {"mixed.txt", Kind::regular, "MIXED.TXT", {}},
        {"both.ini", Kind::regular, "BOTH.INI", {}},
        {"Both.ini", Kind::regular, "BOTH.INI", {}},
        {"sub", Kind::directory, "sub", plat::system_error(EISDIR)},
        {"SUB", Kind::directory, "sub", plat::system_error(EISDIR)},
        {"fifo.ini", Kind::other, "FIFO.INI", plat::not_a_regular_file},
        {"FIFO.INI", Kind::other, "FIFO.INI", plat::not_a_regular_file},
        {"dangling", Kind::nothing, "", plat::system_error(ENOENT)},
        {"missing", Kind::nothing, "", plat::system_error(ENOENT)},
        {"./mixed.txt", Kind::nothing, "", plat::system_error(ENOENT)},
        {"", Kind::nothing, "", plat::system_error(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::FoundFile found = plat::look_up(c.name);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.name, c.found);
        EXPECT_EQ(found.error, c.error);
        EXPECT_EQ(plat::find_file(c.name), c.kind == Kind::regular ? c.found : "");
    }
    EXPECT_EQ(plat::look_at("mixed.txt").kind, Kind::nothing) << "look_at takes the name as it is";
    EXPECT_EQ(plat::look_at("plain.txt").size, 4u);
}

// The one check before a write: a held file is refused to all but its own writer, with its role; to replace,
// only a writable regular file or nothing will do, to remove only a regular file, and to append anything free.
TEST_F(Files, EveryWriteAsksOneCheckThatNamesTheHeldFile)
{
    write("RODEVO00.LOG", "log");
    write("free.png", "picture");
    write("locked.png", "picture");
    fs::permissions("locked.png", fs::perms::owner_read);
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    fs::create_symlink("gidsl.txt", "to_manual");          // a link to a held file that is not there yet
    fs::create_symlink("nowhere.drg", "RODEVO00.DRG");     // a held file that is a link to nothing yet
    plat::hold_file("RODEVO00.LOG", "de logfile");
    plat::hold_file("rereredo.ini", "het configuratiebestand");
    plat::hold_file("gidsl.txt", "de handleiding");
    plat::hold_file("RODEVO00.DRG", "de dienstregeling");
    const plat::HeldFile log{"RODEVO00.LOG", "de logfile"};
    using W = plat::Writing;
    const struct {
        const char* name;
        W writing;
        const plat::HeldFile* own;
        const char* refusal;  // nullptr when the write may go ahead
    } cases[] = {
        {"RODEVO00.LOG", W::append, nullptr, "the run holds that file: RODEVO00.LOG"},
        {"./rodevo00.log", W::replace, nullptr, "the run holds that file: RODEVO00.LOG"},
        {"RODEVO00.LOG", W::remove, nullptr, "the run holds that file: RODEVO00.LOG"},
        {"RODEVO00.LOG", W::replace, &log, nullptr},
        {"REREREDO.INI", W::replace, &log, "the run holds that file: rereredo.ini"},
        {"free.png", W::replace, nullptr, nullptr},
        {"new.png", W::replace, nullptr, nullptr},
        {"locked.png", W::replace, nullptr, std::strerror(EACCES)},
        {"pipe", W::append, nullptr, nullptr},
        {"pipe", W::replace, nullptr, "not a regular file"},
        {"pipe", W::remove, nullptr, "not a regular file"},
        {"sub", W::replace, nullptr, std::strerror(EISDIR)},
        {"sub", W::remove, nullptr, std::strerror(EISDIR)},
        {"free.png", W::remove, nullptr, nullptr},
        {"to_manual", W::append, nullptr, "the run holds that file: gidsl.txt"},
        {"RODEVO00.DRG", W::replace, nullptr, "the run holds that file: RODEVO00.DRG"},
        {"NOWHERE.DRG", W::replace, nullptr, "the run holds that file: RODEVO00.DRG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.writing)));
        const plat::WriteRefusal refused = plat::may_write(c.name, c.writing, c.own);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(refused) << plat::refusal_text(refused);
        } else {
            ASSERT_TRUE(refused);
            EXPECT_EQ(plat::refusal_text(refused), c.refusal);
        }
    }
    const plat::WriteRefusal held = plat::may_write("rodevo00.log", W::replace);
    ASSERT_NE(held.held, nullptr);
    EXPECT_EQ(held.held->what, "de logfile") << "the refusal says what the held file is";
    plat::hold_file("RODEVO00.LOG", "de logfile");
    EXPECT_EQ(plat::held_file("RODEVO00.LOG"), held.held) << "a file held twice is held once";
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
