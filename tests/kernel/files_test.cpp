/*
 * Exercises opening, reading, seeking and closing files through the Win16 calls, with real files
 * in a temporary directory. The fixture makes that directory current, so the tests can use bare
 * names, and the count of open files shows whether a refused open leaves a handle behind. A
 * second, parameterised fixture builds on the first to check how names that differ in letter case
 * are resolved.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/file_hooks.h"
#include "platform/win16.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh directory of its own, since files open by bare name.
class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_ = fs::current_path();
        // The process number keeps test programs running at the same time apart. Within one
        // program the directory is removed before the next test makes it again.
        dir_ = fs::temp_directory_path() / ("kernel-files-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        // Leaves the directory before removing it, so that the process is never left in one that
        // no longer exists.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static void Write(const char* name, const std::string& bytes)
    {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    fs::path old_, dir_;
};

TEST_F(Files, ReadsInChunksAndMovesBack)
{
    Write("a.txt", "0123456789");
    OFSTRUCT of;
    HFILE f = OpenFile("a.txt", &of, OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(platform::OpenFileCount(), 1);

    char buf[8] = {};
    EXPECT_EQ(_lread(f, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    // Mode 1 counts from the current position, so 4 - 2 gives 2. Mode 2 below counts from the end
    // and mode 0 from the start.
    EXPECT_EQ(_llseek(f, -2, 1), 2);
    EXPECT_EQ(_lread(f, buf, 8), 8);
    EXPECT_EQ(std::string(buf, 8), "23456789");
    EXPECT_EQ(_lread(f, buf, 8), 0);
    EXPECT_EQ(_llseek(f, 0, 2), 10);
    EXPECT_EQ(_llseek(f, 3, 0), 3);
    // From position 3 this would land at -1, before the start of the file.
    EXPECT_EQ(_llseek(f, -4, 1), -1);
    EXPECT_EQ(_lread(f, buf, 2), 2) << "a refused seek leaves the position where it was";
    EXPECT_EQ(std::string(buf, 2), "34");

    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(platform::OpenFileCount(), 0);
    EXPECT_EQ(_lread(f, buf, 1), -1);
    EXPECT_EQ(_lclose(f), HFILE_ERROR);
}

TEST_F(Files, WhatCannotBeOpenedGivesMinusOne)
{
    fs::create_directory("folder");
    ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);  // opening it for reading would wait for a writer
    Write("present.txt", "x");
    OFSTRUCT of;
    for (const char* name : {"missing.txt", "folder", "pipe.txt", ""})
        EXPECT_EQ(OpenFile(name, &of, OF_READ), HFILE_ERROR) << name;
    EXPECT_EQ(OpenFile(nullptr, &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(platform::OpenFileCount(), 0);
}

TEST_F(Files, TheArmedReadFailsOnce)
{
    Write("a.txt", "abcdef");
    OFSTRUCT of;
    HFILE f = OpenFile("a.txt", &of, OF_READ);
    char buf[2];
    // Arms the second read from now. The third read returns "cd", which shows that the failed one
    // did not move the position.
    platform::FailRead(2);
    EXPECT_EQ(_lread(f, buf, 2), 2);
    EXPECT_EQ(_lread(f, buf, 2), -1);
    EXPECT_EQ(_lread(f, buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), "cd");
    _lclose(f);
}

TEST_F(Files, HandlesThatWereNeverOpenedAreRefused)
{
    char buf[1];
    // 0, 1 and 2 are the standard streams of the process. They must be refused like any unknown
    // number, or a stray close would shut one of them.
    for (HFILE f : {0, 1, 2, 1000, -1}) {
        EXPECT_EQ(_lread(f, buf, 1), -1) << f;
        EXPECT_EQ(_llseek(f, 0, 0), -1) << f;
        EXPECT_EQ(_lclose(f), HFILE_ERROR) << f;
    }
}

}  // namespace

// A name without a file of its own opens the file whose name differs from it
// only in letter case; the bare name always wins, and of two other spellings
// the first in byte order.
struct CaseCase {
    const char* label;
    std::vector<const char*> files;  // each file holds its own name
    const char* asked;
    const char* opened;  // nullptr: nothing opens
};

class FileNameCase : public Files, public ::testing::WithParamInterface<CaseCase> {};

TEST_P(FileNameCase, OpensTheNameOrItsOneOtherSpelling)
{
    fs::create_directory("sub");
    // A directory whose name matches except for case must not be opened in place of a file.
    fs::create_directory("DIR.TXT");
    // With its own name as content, each file tells which one was opened.
    for (const char* name : GetParam().files)
        Write(name, name);
    OFSTRUCT of;
    HFILE f = OpenFile(GetParam().asked, &of, OF_READ);
    if (GetParam().opened == nullptr) {
        EXPECT_EQ(f, HFILE_ERROR);
        EXPECT_EQ(platform::OpenFileCount(), 0);
        return;
    }
    ASSERT_NE(f, HFILE_ERROR);
    char buf[64] = {};
    int got = _lread(f, buf, sizeof buf);
    EXPECT_EQ(std::string(buf, got > 0 ? got : 0), GetParam().opened);
    // The structure receives the spelling found on disk, not the one asked for.
    EXPECT_STREQ(of.szPathName, GetParam().opened);
    _lclose(f);
}

// The cases need a file system that tells capitals from small letters, as some files differ in
// nothing else. LSTBDS.TXT wins over LstBds.txt because S (53) sorts before s (73). Only the last
// part of a path is matched loosely, so SUB/a.txt does not find sub/a.txt.
INSTANTIATE_TEST_SUITE_P(
    Spellings, FileNameCase,
    ::testing::Values(CaseCase{"Exact", {"serv.txt", "SERV.TXT"}, "serv.txt", "serv.txt"},
                      CaseCase{"Capitals", {"LTBDS.TXT"}, "ltbds.txt", "LTBDS.TXT"},
                      CaseCase{"MixedCase", {"LIG_INT.TXT"}, "Lig_Int.txt", "LIG_INT.TXT"},
                      CaseCase{"TwoSpellings", {"LstBds.txt", "LSTBDS.TXT"}, "lstbds.txt", "LSTBDS.TXT"},
                      CaseCase{"InAFolder", {"sub/INICIO.TXT"}, "sub/Inicio.txt", "sub/INICIO.TXT"},
                      CaseCase{"OnlyTheLastPart", {"sub/a.txt"}, "SUB/a.txt", nullptr},
                      CaseCase{"LongerName", {"SERV.TXT.BAK"}, "serv.txt", nullptr},
                      CaseCase{"ADirectory", {}, "dir.txt", nullptr}),
    [](const auto& info) { return std::string(info.param.label); });
