// The RTF reader on arbitrary bytes: it must never crash, hang or recurse deeply.
#include "FuzzMain.h"
#include "RtfReader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    QTextDocument document;
    ReadRtf(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)),
            &document);
    // Reading the result back walks every block and fragment the reader made.
    (void)document.toPlainText();
    return 0;
}
