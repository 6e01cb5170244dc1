// The program as Settings.cpp starts it, ending after the board picture's first
// paint, or with --instructions after the instructions window's.
#include "QuitAfterPaint.h"
#include "TBoardImage.h"
#include "TMainForm.h"

#include <cstring>

int main(int argc, char *argv[])
{
    const bool instructions = argc > 1 && std::strcmp(argv[1], "--instructions") == 0;
    QuitAfterPaint app(argc, argv);
    TMainForm form;
    if (instructions)
        app.watchWindow(QStringLiteral("HelpForm"));
    else
        app.watch(form.findChild<TBoardImage *>("BoardImage1"));
    form.Show();
    return app.exec();
}
