// makeboard - paints the photographs of Brenmar boards that the application
// and its examples show, and writes them as baseline JPEGs.
//
// Everything is drawn with QPainter at twice the final resolution and scaled
// down, which gives the soft edges of a real photograph. Grain comes from a
// fixed-seed generator, so every run produces the same file.
//
// Usage: makeboard [--board vx7310|ax1608] OUTPUT.jpg

#include "boards.h"

#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: makeboard [--board vx7310|ax1608] OUTPUT.jpg\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const char *board = "vx7310";
    int arg = 1;
    if (argc == 4 && std::strcmp(argv[1], "--board") == 0) {
        board = argv[2];
        arg = 3;
    } else if (argc != 2) {
        return usage();
    }
    makeboard::Photo (*photoOf)();
    if (std::strcmp(board, "vx7310") == 0)
        photoOf = makeboard::vx7310Photo;
    else if (std::strcmp(board, "ax1608") == 0)
        photoOf = makeboard::ax1608Photo;
    else
        return usage();

    const QString output = QString::fromLocal8Bit(argv[arg]);
    const QImage photo = makeboard::renderPhoto(photoOf());

    QImageWriter writer(output, "jpg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(photo)) {
        std::fprintf(stderr, "makeboard: cannot write %s: %s\n", argv[arg],
                     qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
