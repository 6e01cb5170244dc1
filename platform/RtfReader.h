#pragma once

class QByteArray;
class QTextDocument;

// Clears document and fills it with the text, character formatting and paragraph
// alignment of an RTF stream. Any bytes are accepted: what is not understood is
// skipped, and malformed input still gives a document rather than a failure.
void ReadRtf(const QByteArray &rtf, QTextDocument *document);
