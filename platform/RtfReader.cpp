/*
 * Turns RTF bytes into the contents of a QTextDocument. ReadRtf clears the document and runs a
 * Reader once over the bytes. The Reader keeps the current group's formatting in a State, saving
 * it at each '{' and restoring it at the matching '}'. Control words are looked up in a sorted
 * keyword table and then applied, which either changes the State or emits characters. Characters
 * with the same format build up in a pending run, which is written through the cursor when the
 * format changes, at each paragraph and at the end. The font and colour tables fill lookups that
 * charFormat reads.
 */
#include "RtfReader.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <vector>

namespace {

// Groups nested deeper than this share their parent's saved state, so hostile
// nesting costs no memory beyond this many states.
constexpr qsizetype kMaxSavedGroups = 1024;
// Font sizes in half-points, kept within what word processors offer (1 to 1638 pt).
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;
// 24 half-points is 12 pt, the size at the start, after \plain and for \fs without a parameter.
constexpr int kDefaultHalfPoints = 24;
// \ucN counts the bytes of a fallback after \uN; no code page needs more than a few.
constexpr int kMaxFallbackChars = 16;
// Control words are at most 32 letters; longer ones are read past as unknown.
constexpr qsizetype kMaxWordLength = 32;
// Counted in UTF-16 units and checked before each append, so a name can pass this by one unit when
// its last code point needs a surrogate pair.
constexpr qsizetype kMaxFontName = 256;

// Text goes to the pending run and FontTable to the font name. In ColorTable only semicolons act,
// and Skip drops everything.
enum class Destination { Text, FontTable, ColorTable, Skip };

// Several words share one action, e.g. \page, \row and \sect all end a paragraph as \par does.
enum class Kw {
    Par,
    Pard,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    FontSize,
    Colour,
    Font,
    DefaultFont,
    Red,
    Green,
    Blue,
    Char,
    Unicode,
    FallbackChars,
    Bin,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    FontTable,
    ColorTable,
    SkipDestination,
};

struct Keyword
{
    std::string_view name;
    Kw kw;
    char32_t ch = 0; // what Kw::Char inserts
};

// Sorted at compile time so that findKeyword can binary search; the order written below does not
// matter.
constexpr auto kKeywords = [] {
    auto table = std::to_array<Keyword>({
        {"b", Kw::Bold},
        {"bin", Kw::Bin},
        {"blue", Kw::Blue},
        {"bullet", Kw::Char, 0x2022},
        {"cell", Kw::Char, '\t'},
        {"cf", Kw::Colour},
        {"colortbl", Kw::ColorTable},
        {"deff", Kw::DefaultFont},
        {"emdash", Kw::Char, 0x2014},
        {"emspace", Kw::Char, 0x2003},
        {"endash", Kw::Char, 0x2013},
        {"enspace", Kw::Char, 0x2002},
        {"f", Kw::Font},
        {"fonttbl", Kw::FontTable},
        {"fs", Kw::FontSize},
        {"green", Kw::Green},
        {"i", Kw::Italic},
        {"ldblquote", Kw::Char, 0x201C},
        {"line", Kw::Char, 0x2028},
        {"lquote", Kw::Char, 0x2018},
        {"page", Kw::Par},
        {"par", Kw::Par},
        {"pard", Kw::Pard},
        {"plain", Kw::Plain},
        {"qc", Kw::AlignCentre},
        {"qj", Kw::AlignJustify},
        {"ql", Kw::AlignLeft},
        {"qr", Kw::AlignRight},
        {"rdblquote", Kw::Char, 0x201D},
        {"red", Kw::Red},
        {"row", Kw::Par},
        {"rquote", Kw::Char, 0x2019},
        {"sect", Kw::Par},
        {"tab", Kw::Char, '\t'},
        {"u", Kw::Unicode},
        {"uc", Kw::FallbackChars},
        {"ul", Kw::Underline},
        {"ulnone", Kw::UnderlineNone},
        // Destinations whose content is not body text.
        {"annotation", Kw::SkipDestination},
        {"atnauthor", Kw::SkipDestination},
        {"atnid", Kw::SkipDestination},
        {"author", Kw::SkipDestination},
        {"bkmkend", Kw::SkipDestination},
        {"bkmkstart", Kw::SkipDestination},
        {"buptim", Kw::SkipDestination},
        {"colorschememapping", Kw::SkipDestination},
        {"comment", Kw::SkipDestination},
        {"company", Kw::SkipDestination},
        {"creatim", Kw::SkipDestination},
        {"datastore", Kw::SkipDestination},
        {"doccomm", Kw::SkipDestination},
        {"docvar", Kw::SkipDestination},
        {"filetbl", Kw::SkipDestination},
        {"fldinst", Kw::SkipDestination},
        {"footer", Kw::SkipDestination},
        {"footerf", Kw::SkipDestination},
        {"footerl", Kw::SkipDestination},
        {"footerr", Kw::SkipDestination},
        {"footnote", Kw::SkipDestination},
        {"generator", Kw::SkipDestination},
        {"header", Kw::SkipDestination},
        {"headerf", Kw::SkipDestination},
        {"headerl", Kw::SkipDestination},
        {"headerr", Kw::SkipDestination},
        {"info", Kw::SkipDestination},
        {"keywords", Kw::SkipDestination},
        {"latentstyles", Kw::SkipDestination},
        {"listoverridetable", Kw::SkipDestination},
        {"listtable", Kw::SkipDestination},
        {"nonshppict", Kw::SkipDestination},
        {"object", Kw::SkipDestination},
        {"objdata", Kw::SkipDestination},
        {"operator", Kw::SkipDestination},
        {"pict", Kw::SkipDestination},
        {"pn", Kw::SkipDestination},
        {"pntxta", Kw::SkipDestination},
        {"pntxtb", Kw::SkipDestination},
        {"printim", Kw::SkipDestination},
        {"private", Kw::SkipDestination},
        {"revtbl", Kw::SkipDestination},
        {"revtim", Kw::SkipDestination},
        {"rsidtbl", Kw::SkipDestination},
        {"rxe", Kw::SkipDestination},
        {"stylesheet", Kw::SkipDestination},
        {"subject", Kw::SkipDestination},
        {"tc", Kw::SkipDestination},
        {"template", Kw::SkipDestination},
        {"themedata", Kw::SkipDestination},
        {"title", Kw::SkipDestination},
        {"txe", Kw::SkipDestination},
        {"userprops", Kw::SkipDestination},
        {"xe", Kw::SkipDestination},
        {"xmlnstbl", Kw::SkipDestination},
    });
    std::sort(table.begin(), table.end(),
              [](const Keyword &a, const Keyword &b) { return a.name < b.name; });
    return table;
}();

// Returns an entry only on an exact match, and null for unknown words, which controlWord ignores.
// "ulnone" is never read as "ul", because a word runs to the first non-letter.
const Keyword *findKeyword(std::string_view name)
{
    const auto it =
        std::lower_bound(kKeywords.begin(), kKeywords.end(), name,
                         [](const Keyword &k, std::string_view n) { return k.name < n; });
    return it != kKeywords.end() && it->name == name ? &*it : nullptr;
}

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; its five unassigned
// bytes there show as replacement characters.
char32_t fromWindows1252(uchar byte)
{
    static constexpr char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    // Bytes outside 0x80-0x9F keep their value; inside that range the table is indexed from zero,
    // e.g. 0x85 reads high[5].
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : byte;
}

// ASCII only; a byte above 0x7F is a negative char here and never counts as a letter or a digit.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // -1 ends the digits hexEscape reads.
    return -1;
}

struct State
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = kDefaultHalfPoints;
    int colour = -1; // colour table index; out of range means the default colour
    int font = -1;   // font number; -1 means the \deff font
    int fallbackChars = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
    Destination destination = Destination::Text;

    // Compares just the fields charFormat uses; alignment is per block and is not part of a run's
    // format.
    bool sameCharacters(const State &o) const
    {
        return bold == o.bold && italic == o.italic && underline == o.underline &&
               halfPoints == o.halfPoints && colour == o.colour && font == o.font;
    }
    void resetCharacters()
    {
        bold = italic = underline = false;
        halfPoints = kDefaultHalfPoints;
        colour = -1;
        font = -1;
    }
};

// One pass over the bytes with an explicit group stack, so neither nesting nor
// input length can exhaust the call stack.
class Reader
{
public:
    // Keeps a pointer into rtf, so the array must outlive run().
    Reader(const QByteArray &rtf, QTextDocument *document)
        : data(rtf.constData()), size(rtf.size()), cursor(document)
    {
    }

    void run()
    {
        cursor.beginEditBlock();
        while (pos < size) {
            const char c = data[pos++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            // Bytes below 0x20 other than tab, such as CR and LF, are dropped.
            default:
                // Line ends are formatting of the source, not text; other control
                // bytes carry no meaning in RTF.
                if (uchar(c) >= 0x20 || c == '\t')
                    plainByte(uchar(c));
                break;
            }
        }
        // The last block is never closed by paragraph(), so it takes the alignment of the last
        // text, and only when it holds text.
        flush();
        if (!cursor.block().text().isEmpty())
            setAlignment(lastTextAlignment);
        cursor.endEditBlock();
    }

private:
    void openGroup()
    {
        fallbackLeft = 0;
        if (++depth <= kMaxSavedGroups)
            saved.push_back(state);
    }

    // A '}' with no open group is ignored. The font table's last entry, if it has no ';', is
    // committed before the destination is restored.
    void closeGroup()
    {
        fallbackLeft = 0;
        if (depth == 0)
            return;
        if (state.destination == Destination::FontTable)
            commitFont();
        // Compares the depth before decrementing, matching openGroup, which saved only when the
        // new depth was at most kMaxSavedGroups: 1025 closes without a pop, 1024 pops.
        if (depth-- <= kMaxSavedGroups) {
            state = saved.back();
            saved.pop_back();
        }
    }

    // Consumes one fallback character after \uN; true if this one is to be dropped.
    bool dropFallback()
    {
        if (fallbackLeft == 0)
            return false;
        --fallbackLeft;
        return true;
    }

    void controlSequence()
    {
        // A backslash at the very end of the input does nothing.
        if (pos >= size)
            return;
        if (isLetter(data[pos]))
            controlWord();
        else
            controlSymbol(data[pos++]);
    }

    void controlWord()
    {
        const qsizetype start = pos;
        while (pos < size && isLetter(data[pos]))
            ++pos;
        const qsizetype length = pos - start;

        // '-' is read as a sign only when a digit follows; "\b-x" leaves "-x" as text.
        bool negative = false;
        if (pos + 1 < size && data[pos] == '-' && isDigit(data[pos + 1])) {
            negative = true;
            ++pos;
        }
        bool hasParam = false;
        qint64 value = 0;
        while (pos < size && isDigit(data[pos])) {
            hasParam = true;
            // Saturates: further digits are read but can no longer change the value.
            if (value <= INT_MAX)
                value = value * 10 + (data[pos] - '0');
            ++pos;
        }
        const int param = int(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
        if (pos < size && data[pos] == ' ')
            ++pos;

        const Keyword *keyword =
            length <= kMaxWordLength
                ? findKeyword(std::string_view(data + start, std::size_t(length)))
                : nullptr;
        // \bin data is skipped before fallback dropping, so its bytes are never parsed as RTF; the
        // skip is clipped to the bytes left.
        if (keyword && keyword->kw == Kw::Bin && param > 0)
            pos += std::min<qsizetype>(param, size - pos);
        // A whole control word, known or not, counts as one fallback character.
        if (dropFallback() || !keyword)
            return;
        apply(*keyword, hasParam, param);
    }

    void controlSymbol(char c)
    {
        // \' is handled before dropFallback because hexEscape consumes its two hex digits even
        // when the character is dropped.
        if (c == '\'') {
            hexEscape();
            return;
        }
        if (dropFallback())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(char32_t(c));
            break;
        case '~':
            character(0x00A0);
            break;
        case '_':
            character(0x2011);
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        // A known destination after \* stays skipped, e.g. {\*\fonttbl ...}, because FontTable
        // switches only from Text.
        case '*':
            state.destination = Destination::Skip;
            break;
        default: // \- optional hyphen and the rest show nothing
            break;
        }
    }

    void hexEscape()
    {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos < size && hexValue(data[pos]) >= 0) {
            value = value * 16 + hexValue(data[pos++]);
            ++digits;
        }
        // With fewer than two digits nothing is inserted: "\'4g" consumes '4' and 'g' becomes
        // text.
        if (dropFallback() || digits < 2)
            return;
        character(fromWindows1252(uchar(value)));
    }

    void plainByte(uchar byte)
    {
        if (dropFallback())
            return;
        // A colour entry with no \red, \green or \blue becomes an invalid QColor, which charFormat
        // treats as the default colour.
        if (byte == ';' && state.destination == Destination::ColorTable) {
            colours.append(colourGiven ? QColor(red, green, blue) : QColor());
            red = green = blue = 0;
            colourGiven = false;
        } else if (byte == ';' && state.destination == Destination::FontTable) {
            commitFont();
        } else {
            character(fromWindows1252(byte));
        }
    }

    void apply(const Keyword &keyword, bool hasParam, int param)
    {
        // \b turns on, \b0 turns off, and \b5 turns on.
        const bool on = !hasParam || param != 0;
        switch (keyword.kw) {
        case Kw::Par:
            paragraph();
            break;
        case Kw::Pard:
            state.alignment = Qt::AlignLeft;
            break;
        case Kw::Plain:
            state.resetCharacters();
            break;
        case Kw::Bold:
            state.bold = on;
            break;
        case Kw::Italic:
            state.italic = on;
            break;
        case Kw::Underline:
            state.underline = on;
            break;
        case Kw::UnderlineNone:
            state.underline = false;
            break;
        case Kw::FontSize:
            state.halfPoints =
                hasParam ? std::clamp(param, kMinHalfPoints, kMaxHalfPoints) : kDefaultHalfPoints;
            break;
        case Kw::Colour:
            // \cf without a parameter selects index 0.
            state.colour = hasParam ? param : 0;
            break;
        case Kw::Font:
            if (state.destination == Destination::FontTable) {
                // \f inside the font table starts a new entry, so the name read so far belongs to
                // the previous number.
                commitFont();
                fontNumber = hasParam ? param : 0;
            } else {
                // Parameters below -1 become -1, the \deff font.
                state.font = hasParam ? std::max(param, -1) : 0;
            }
            break;
        case Kw::DefaultFont:
            defaultFont = hasParam ? param : 0;
            break;
        case Kw::Red:
            red = std::clamp(param, 0, 255);
            colourGiven = true;
            break;
        case Kw::Green:
            green = std::clamp(param, 0, 255);
            colourGiven = true;
            break;
        case Kw::Blue:
            blue = std::clamp(param, 0, 255);
            colourGiven = true;
            break;
        case Kw::Char:
            character(keyword.ch);
            break;
        case Kw::Unicode:
            if (!hasParam)
                break;
            // A signed 16-bit value; anything beyond Unicode is unreadable.
            if (const int code = param < 0 ? param + 0x10000 : param; code >= 0 && code <= 0x10FFFF)
                character(char32_t(code));
            else
                character(0xFFFD);
            // Set after the character is emitted, so the next fallbackChars bytes, escapes or
            // words are dropped.
            fallbackLeft = state.fallbackChars;
            break;
        case Kw::FallbackChars:
            state.fallbackChars = hasParam ? std::clamp(param, 0, kMaxFallbackChars) : 1;
            break;
        case Kw::Bin: // its data was passed over when the word was read
            break;
        case Kw::AlignLeft:
            state.alignment = Qt::AlignLeft;
            break;
        case Kw::AlignCentre:
            state.alignment = Qt::AlignHCenter;
            break;
        case Kw::AlignRight:
            state.alignment = Qt::AlignRight;
            break;
        case Kw::AlignJustify:
            state.alignment = Qt::AlignJustify;
            break;
        case Kw::FontTable:
            // Only entered from Text; inside a skipped group the table stays skipped.
            if (state.destination == Destination::Text) {
                state.destination = Destination::FontTable;
                fontNumber = 0;
                fontName.clear();
            }
            break;
        case Kw::ColorTable:
            if (state.destination == Destination::Text) {
                state.destination = Destination::ColorTable;
                red = green = blue = 0;
                colourGiven = false;
            }
            break;
        case Kw::SkipDestination:
            state.destination = Destination::Skip;
            break;
        }
    }

    // Drops control characters other than tab. Appends to the font name or the pending run, and
    // ignores anything in ColorTable or Skip. A format change first writes out the run so far, so
    // each run has a single format.
    void character(char32_t c)
    {
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return;
        // Noncharacters; QTextDocument uses some of them as frame markers.
        if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
            c = 0xFFFD;
        if (state.destination == Destination::FontTable) {
            if (fontName.size() < kMaxFontName)
                appendCodePoint(fontName, c);
        } else if (state.destination == Destination::Text) {
            if (!pending.isEmpty() && !pendingState.sameCharacters(state))
                flush();
            if (pending.isEmpty())
                pendingState = state;
            appendCodePoint(pending, c);
            lastTextAlignment = state.alignment;
        }
    }

    static void appendCodePoint(QString &text, char32_t c)
    {
        if (c > 0xFFFF) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(char16_t(c));
        }
    }

    void paragraph()
    {
        if (state.destination != Destination::Text)
            return;
        flush();
        // An empty paragraph's height comes from its block's character format.
        if (cursor.block().length() == 1)
            cursor.setBlockCharFormat(charFormat(state));
        // The alignment goes on the block being closed, before the next one is inserted.
        setAlignment(state.alignment);
        cursor.insertBlock();
    }

    void setAlignment(Qt::Alignment alignment)
    {
        QTextBlockFormat format = cursor.blockFormat();
        format.setAlignment(alignment);
        cursor.setBlockFormat(format);
    }

    void flush()
    {
        if (pending.isEmpty())
            return;
        // \u pairs that do not make a surrogate pair are unreadable.
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (pending[i].isHighSurrogate() && i + 1 < pending.size() &&
                pending[i + 1].isLowSurrogate())
                ++i;
            else if (pending[i].isSurrogate())
                pending[i] = QChar::ReplacementCharacter;
        }
        cursor.insertText(pending, charFormat(pendingState));
        pending.clear();
    }

    void commitFont()
    {
        const QString name = fontName.trimmed();
        // An empty name leaves any earlier name for the number. A repeated number takes the later
        // name.
        if (!name.isEmpty())
            fonts.insert(fontNumber, name);
        fontName.clear();
    }

    // 24 half-points gives 12.0 pt. The font falls back to the \deff entry and then to none,
    // leaving the family to the document.
    QTextCharFormat charFormat(const State &s) const
    {
        QTextCharFormat format;
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontPointSize(s.halfPoints / 2.0);
        auto font = fonts.constFind(s.font);
        if (font == fonts.cend())
            font = fonts.constFind(defaultFont);
        if (font != fonts.cend())
            format.setFontFamilies({*font});
        // Entries that are just ";" stand for the default colour.
        if (s.colour >= 0 && s.colour < colours.size() && colours[s.colour].isValid())
            format.setForeground(colours[s.colour]);
        return format;
    }

    const char *data;
    qsizetype size;
    qsizetype pos = 0;
    QTextCursor cursor;

    State state;
    // Holds at most kMaxSavedGroups states, one for each open group up to that depth.
    std::vector<State> saved;
    qsizetype depth = 0;
    int fallbackLeft = 0;

    // Text that still has to be written, all in pendingState's format.
    QString pending;
    State pendingState;
    Qt::Alignment lastTextAlignment = Qt::AlignLeft;

    QHash<int, QString> fonts;
    int defaultFont = -1;
    int fontNumber = 0;
    QString fontName;

    QList<QColor> colours;
    int red = 0;
    int green = 0;
    int blue = 0;
    bool colourGiven = false;
};

} // namespace

// A null document is left alone; otherwise its content is replaced and its undo setting is put
// back afterwards.
void ReadRtf(const QByteArray &rtf, QTextDocument *document)
{
    if (!document)
        return;
    // Loading is not an edit the user could undo.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    Reader(rtf, document).run();
    document->setUndoRedoEnabled(undo);
}
