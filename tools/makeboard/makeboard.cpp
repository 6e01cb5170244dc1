// makeboard - paints the photographs of Brenmar boards that the application
// and its examples show, and writes them as baseline JPEGs.
//
// Everything is drawn with QPainter at twice the final resolution and scaled
// down, which gives the soft edges of a real photograph. Grain comes from a
// fixed-seed generator, so every run produces the same file.
//
// Usage: makeboard [--board vx7310|ax1608] [--scale 1|2] OUTPUT.jpg
//   --scale 2 writes the copy for high-density screens (board@2x.jpg).

#include "boards.h"

#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: makeboard [--board vx7310|ax1608] [--scale 1|2] OUTPUT.jpg\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const char *board = "vx7310";
    int scale = 1;
    int arg = 1;
    for (; arg + 1 < argc; arg += 2) {
        if (std::strcmp(argv[arg], "--board") == 0)
            board = argv[arg + 1];
        else if (std::strcmp(argv[arg], "--scale") == 0)
            scale = std::atoi(argv[arg + 1]);
        else
            return usage();
    }
    if (arg != argc - 1 || (scale != 1 && scale != 2))
        return usage();
    makeboard::Photo (*photoOf)();
    if (std::strcmp(board, "vx7310") == 0)
        photoOf = makeboard::vx7310Photo;
    else if (std::strcmp(board, "ax1608") == 0)
        photoOf = makeboard::ax1608Photo;
    else
        return usage();

    const QString output = QString::fromLocal8Bit(argv[arg]);
    const QImage photo = makeboard::renderPhoto(photoOf(), scale);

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
