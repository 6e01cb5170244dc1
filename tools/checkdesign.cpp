// Loads a main-window design file as the program would and reports the outcome:
// exit 0 when it loads, 2 with the loader's message when it does not or when
// the program would warn about it (a picture it cannot read).
#include "DesignLoader.h"
#include "MessageBox.h"
#include "TMainForm.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Loading needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: checkdesign DESIGN.json\n");
        return 64;
    }
    int warnings = 0;
    SetMessageBoxAnswerer([&warnings](const QString &, const QString &, unsigned) {
        ++warnings; // the program has printed the text already
        return IDOK;
    });
    try {
        TMainForm form(QString::fromLocal8Bit(argv[1]));
        // The warnings the window would show once up.
        QCoreApplication::processEvents();
        if (warnings > 0)
            return 2;
        std::printf("%s: loads\n", argv[1]);
        return 0;
    } catch (const EDesignError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 2;
    }
}
