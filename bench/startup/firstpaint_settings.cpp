// The program as Settings.cpp starts it, ending after the board picture's first paint.
#include "QuitAfterPaint.h"
#include "TBoardImage.h"
#include "TMainForm.h"

int main(int argc, char *argv[])
{
    QuitAfterPaint app(argc, argv);
    TMainForm form;
    app.watch(form.findChild<TBoardImage *>("BoardImage1"));
    form.Show();
    return app.exec();
}
