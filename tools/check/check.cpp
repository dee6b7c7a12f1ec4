#include "tools/check/check.h"

#include "catalogue/catalogue.h"
#include "platform/hosts/headless/headless_host.h"
#include "tools/check/catalogue_file.h"
#include "tools/check/layout_checks.h"
#include "tools/check/load_check.h"
#include "tools/check/record_checks.h"
#include "tools/check/text_checks.h"

int CheckCatalogue(const std::string& prefix, std::FILE* out, bool verbose)
{
    platform::HeadlessHost host;
    Report report(prefix);

    // The readers run first, so that a file that fails to read fails them
    // rather than this tool's own reading.
    Loaded loaded = LoadEachFile(host);
    CatalogueFile files[kFileCount];
    ReadFiles(loaded, files);
    for (int id = 0; id < kFileCount; id++)
        report.NameFile(static_cast<FileId>(id), files[id].NameOnDisk());
    ReportLoad(loaded, files, report);
    // The records of a file with other line ends are checked once it has
    // CR LF ones; until then they only repeat that warning.
    Loaded clean = loaded;
    for (int id = 0; id < kFileCount; id++)
        if (CheckText(static_cast<FileId>(id), files[id], loaded.read[id], report))
            clean.read[id] = false;
    CheckRecords(clean, files, report);
    CheckLayout(clean, files, report);
    ReleaseCatalogue();

    report.Print(out, verbose);
    return report.ExitCode();
}
