// Checks a board's design file: build/tools/checkdesign DESIGN.json.
#include "BoardForms.h"
#include "DesignCheck.h"

int main(int argc, char *argv[])
{
    return CheckDesignMain(argc, argv, BoardForms());
}
