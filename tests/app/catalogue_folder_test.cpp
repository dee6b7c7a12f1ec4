// The catalogue folder of a name given on the command line (a folder, or one
// of its five files as a file manager hands it over), and the line that tells
// the user's folder still holds the sample an earlier install put there.
#include "app/entry/catalogue_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"serv.txt", "ltbds.txt", "lstbds.txt", "Lig_Int.txt", "Inicio.txt"};

class CatalogueFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("quilvar-folder-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        back_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        fs::current_path(back_);
        fs::remove_all(dir_);
    }
    static void Write(const fs::path& file, const std::string& bytes = "x")
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    fs::path dir_;
    fs::path back_;
};

// Each of the five names in any letter case, in folders named every way a
// command line reaches them; a name that is no catalogue file, a file that is
// missing and a folder named like a file are handed on as given, so that the
// program says what it cannot enter.
TEST_F(CatalogueFolderTest, AFileOfTheFiveStandsForItsFolder)
{
    const char* const onDisk[] = {"serv.txt",    "LTBDS.TXT",  "LstBds.Txt", "lig_int.TXT",
                                  "inicio.txt",  "SERV.TXT",   "ltbds.txt",  "lstbds.txt",
                                  "Lig_Int.txt", "INICIO.TXT", "notas.txt",  "serv.txt.bak"};
    for (const char* name : onDisk)
        Write(dir_ / (name[0] >= 'a' ? "lower" : "upper") / name);
    Write(dir_ / "Inicio.txt");
    fs::create_directories(dir_ / "folders" / "serv.txt");
    std::string abs = (dir_ / "upper").string();

    struct Case {
        std::string given;
        std::string folder;
    };
    const Case cases[] = {
        {"lower", "lower"},
        {"lower/serv.txt", "lower"},
        {"upper/LTBDS.TXT", "upper"},
        {"upper/LstBds.Txt", "upper"},
        {"lower/lig_int.TXT", "lower"},
        {"lower/inicio.txt", "lower"},
        {"upper/SERV.TXT", "upper"},
        {"upper/INICIO.TXT", "upper"},
        {abs + "/Lig_Int.txt", abs},
        {"./lower/lstbds.txt", "./lower"},
        {"Inicio.txt", "."},
        {"lower/notas.txt", "lower/notas.txt"},
        {"lower/serv.txt.bak", "lower/serv.txt.bak"},
        {"lower/missing/serv.txt", "lower/missing/serv.txt"},
        {"folders/serv.txt", "folders/serv.txt"},
        {"lower/serv.txt/", "lower/serv.txt/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogueFolder(c.given.c_str()), c.folder) << c.given;
}

// The sample that the installs before share/quilvar/sample left in the
// user's folder; data/ still holds those bytes.
class EarlierSampleTest : public CatalogueFolderTest {
protected:
    void SetUp() override
    {
        CatalogueFolderTest::SetUp();
        user_ = dir_ / "xdg" / "quilvar";
        Copy(user_);
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old != nullptr)
            oldXdg_ = old;
        hadXdg_ = old != nullptr;
        setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadXdg_)
            setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        CatalogueFolderTest::TearDown();
    }
    static void Copy(const fs::path& to)
    {
        fs::create_directories(to);
        for (const char* file : kFiles)
            fs::copy_file(fs::path(QUILVAR_SOURCE_DIR) / "data" / file, to / file);
    }
    // The line said for FOLDER, entered as the programs do.
    std::string LineFor(const fs::path& folder)
    {
        fs::current_path(folder);
        ::testing::internal::CaptureStderr();
        SayCatalogueFolder("prog");
        std::string line = ::testing::internal::GetCapturedStderr();
        fs::current_path(dir_);
        return line;
    }
    fs::path user_;
    std::string oldXdg_;
    bool hadXdg_ = false;
};

TEST_F(EarlierSampleTest, TheUserFolderHoldingItUnchangedIsNamedSo)
{
    std::string line = LineFor(user_);
    EXPECT_EQ(line.rfind("prog: reading the catalogue in " + fs::canonical(user_).string() +
                             ", the sample an earlier install put there, unchanged",
                         0),
              0u)
        << line;
}

// Any change of the user's makes it a catalogue of theirs; the same bytes
// anywhere but the user's folder are only a copy.
TEST_F(EarlierSampleTest, AnyOtherCatalogueGetsThePlainLine)
{
    Copy(dir_ / "copy");
    EXPECT_EQ(LineFor(dir_ / "copy"),
              "prog: reading the catalogue in " + fs::canonical(dir_ / "copy").string() + "\n");

    for (const char* file : kFiles) {
        struct Change {
            const char* what;
            void (*apply)(const fs::path&);
        };
        const Change changes[] = {
            {"one byte changed",
             [](const fs::path& f) {
                 std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
                 s.seekp(10);
                 s.put('#');
             }},
            {"a byte added",
             [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "\n"; }},
            {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
            {"removed", [](const fs::path& f) { fs::remove(f); }},
        };
        for (const Change& change : changes) {
            fs::remove_all(user_);
            Copy(user_);
            change.apply(user_ / file);
            EXPECT_EQ(LineFor(user_),
                      "prog: reading the catalogue in " + fs::canonical(user_).string() + "\n")
                << file << " " << change.what;
        }
    }
}

}  // namespace
