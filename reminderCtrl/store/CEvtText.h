#ifndef CEVTTEXT_H
#define CEVTTEXT_H

#include <QString>

// What the title and content of an event may be to be stored, and how
// their cells read back.
class CEvtText
{
public:
    // Long enough for what a person types as a title or a note; short
    // enough that a full store exports into a file the import reads
    // (4 MiB): a character takes at most 3 bytes of UTF-8 or of an escape,
    // (200 + 1000) * 3 bytes an event, about 1.8 MB for 500, which leaves
    // room for the other properties and for changed occurrences that carry
    // their own title and content. Counted in UTF-16 units, as the pages'
    // text fields count.
    static constexpr int kMaxTitleLength = 200;
    static constexpr int kMaxContentLength = 1000;

    // Why text cannot be stored as it is, in words without the text
    // itself: a NUL (the statement would end there), a lone surrogate (it
    // has no UTF-8 and would be stored as '?'), more than maxLength units.
    // Null when it can be stored.
    static QString refusal(const QString &text, int maxLength);
    // text cut to maxLength units, never between the halves of a pair.
    static QString cut(const QString &text, int maxLength);

    // A title or content cell: UTF-8, as the library writes it; a cell
    // that is not valid UTF-8 (written by firmware in a GBK locale, say)
    // in the locale's 8-bit encoding, or in GB18030 (which covers GBK)
    // when the locale's is UTF-8 or plain ASCII.
    static QString fromCell(const char *cell);
};

#endif
