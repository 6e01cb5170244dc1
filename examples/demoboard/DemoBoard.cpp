/*
 * Hands RunProgram a function that shows the main form and runs Qt's event loop.
 */
#include "Application.h"
#include "TDemoForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    return RunProgram(argc, argv, "DemoBoard", [] {
        TDemoForm form;
        form.Show();
        return QApplication::exec();
    });
}
