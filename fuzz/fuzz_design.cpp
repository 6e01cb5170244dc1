// The design loader on arbitrary bytes, through the entry point a design file
// takes: the product's main window built from the bytes as its design. A broken
// design must end in EDesignError with nothing left behind, never in a crash.
#include "DesignLoader.h"
#include "FuzzMain.h"
#include "TMainForm.h"

#include <QApplication>
#include <QTemporaryFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_design";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static QTemporaryFile file;
    if (!file.isOpen() && !file.open())
        return 0;
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.flush();
    try {
        TMainForm form(file.fileName());
    } catch (const EDesignError &) {
    }
    return 0;
}
