/*
 * Passes the command line, the name "Settings" and TMainForm::Run to RunProgram; its result
 * becomes the exit code.
 */
#include "Application.h"
#include "TMainForm.h"

int main(int argc, char *argv[])
{
    return RunProgram(argc, argv, "Settings", &TMainForm::Run);
}
