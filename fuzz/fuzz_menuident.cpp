// The rule that turns a highlight's title into a menu entry's name: whatever the
// title, the name is empty or an identifier (an ASCII letter or "_", then ASCII
// letters, digits and "_"), and a name is its own name.
#include "FuzzMain.h"
#include "TBoardHighlight.h"

#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString title = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString ident = TBoardHighlight::MenuIdentOf(title);
    for (qsizetype i = 0; i < ident.size(); ++i) {
        const char16_t c = ident.at(i).unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            std::abort();
    }
    // A name is its own name.
    if (TBoardHighlight::MenuIdentOf(ident) != ident)
        std::abort();
    return 0;
}
