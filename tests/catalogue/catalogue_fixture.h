// A fresh directory for the catalogue files of one test, a host that records
// the message boxes, and the checks every test ends with: no array left
// locked, no file left open, and no block left alive after the release.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "platform/host.h"

struct ShownBox {
    std::string caption;
    std::string text;
    UINT style;
};

class RecordingHost : public platform::Host {
public:
    int ShowMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT style) override
    {
        boxes.push_back({caption, text, style});
        return IDOK;
    }
    std::vector<ShownBox> boxes;
};

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The message boxes shown so far.
    const std::vector<ShownBox>& Boxes() const { return host_.boxes; }

public:
    // Writes a file of the test directory.
    static void Write(const char* name, const std::string& bytes);

    // Clears the store as the load sequence does before its first reader.
    static void ClearStore();

    // Copies of the records; the text of a handle, nullopt for 0.
    static SERV Serv(LONG i);
    static BD Bd(LONG i);
    static LIGA Liga(LONG i);
    static TEMA Tema(LONG i);
    static std::optional<std::string> TemaBd(LONG i);
    static std::optional<std::string> Text(HGLOBAL handle);

private:
    std::filesystem::path old_, dir_;
    RecordingHost host_;
    DWORD liveBefore_ = 0;
};

// Lines each ended by CR LF.
std::string Lines(std::initializer_list<std::string> lines);

// The three messages of one catalogue file.
struct FileMessages {
    const char* missing;
    const char* readError;
    const char* noMemory;
};
extern const FileMessages kServMessages, kBdMessages, kLigaMessages, kTemaMessages;

extern const char kReadCaption[];    // "Erro de Leitura"
extern const char kMemoryCaption[];  // "Falta de memória"
