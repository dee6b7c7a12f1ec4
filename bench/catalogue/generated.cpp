/*
 * Builds repeatable test catalogues: each record depends only on its running index, so the same
 * kind and size give the same bytes. A table row ties a file name to its reader, chunk and record
 * function, and WriteGenerated calls that function with 0, 1, 2 and on until the size is reached.
 */
#include "bench/catalogue/generated.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "catalogue/catalogue.h"

namespace {

// About 400 bytes a record.
std::string ServRecord(long i)
{
    std::string n = std::to_string(i);
    return "[Ser]\r\nServi\xE7o " + n + "\r\nDescri\xE7\xE3o curta\r\n[Niv]\r\n" + std::to_string(1 + i % 2) +
           "\r\n[Txt]\r\nO servi\xE7o " + n + " liga computadores pela rede.\r\n" + std::string(250, 'x') +
           "\r\n[Cnt]\r\nApoio: 01 000 00 00\r\nFax 01 000 00 09\r\n\r\n";
}

// 115 bytes a record, so that 10 MB hold 86,957 databases.
std::string BdRecord(long i)
{
    char name[16];
    // The modulo holds the name at seven digits, and so the record at 115 bytes.
    std::snprintf(name, sizeof name, "%07ld", i % 10000000);
    return std::string("1-BASE ") + name +
           "\r\n2-Instituto\r\n3-Rua, 1\r\n4-Tel. 01\r\n5-Dados\r\n6-Directo\r\n"
           "7-Gratuito\r\n8-Dados diversos.\r\n9-Sem nada\r\n\r\n";
}

std::string LigaRecord(long i)
{
    return "PAIS " + std::to_string(i) + ";REDE;" + std::to_string(i % 9999) + ";1\r\n";
}

// A theme of twenty names.
std::string TemaRecord(long i)
{
    std::string block = "[TEMA " + std::to_string(i) + "]\r\n";
    for (int n = 0; n < 20; n++)
        block += "BASE " + std::to_string(n) + "\r\n";
    return block + "\r\n";
}

}  // namespace

// Row order matters: forms_bench.cpp picks rows by index. The largest chunk, 8000, plus 5 exactly
// fills PlainOnce's 8005-byte buffer.
const GeneratedKind kGeneratedKinds[4] = {
    {"serv.txt", 8000, ReadServ, ServRecord},
    {"ltbds.txt", 5000, ReadBd, BdRecord},
    {"Lig_Int.txt", 1000, ReadLiga, LigaRecord},
    {"lstbds.txt", 1000, ReadTema, TemaRecord},
};

const GeneratedKind* FindGeneratedKind(const char* file)
{
    for (const GeneratedKind& kind : kGeneratedKinds)
        if (std::strcmp(kind.file, file) == 0)
            return &kind;
    return nullptr;
}

long WriteGenerated(const GeneratedKind& kind, const std::string& dir, long bytes)
{
    std::ofstream out(dir + "/" + kind.file, std::ios::binary);
    long written = 0;
    // Records stay whole, so the file may overshoot: 1,000,000 bytes of databases take 8,696
    // records, 1,000,040 bytes.
    for (long i = 0; written < bytes; i++) {
        std::string record = kind.record(i);
        out << record;
        written += static_cast<long>(record.size());
    }
    // Closing flushes the buffer, so a failed last write also gives -1.
    out.close();
    return out ? written : -1;
}
