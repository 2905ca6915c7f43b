#include "CEvtText.h"

#include <QTextCodec>

#include <cstring>

namespace {

constexpr int kMibUtf8 = 106;
constexpr int kMibAscii = 3;

} // namespace

QString CEvtText::refusal(const QString &text, int maxLength)
{
    if (text.size() > maxLength)
        return QStringLiteral("%1 characters, more than %2").arg(text.size()).arg(maxLength);
    const QChar *c = text.constData();
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        if (c[i].isNull())
            return QStringLiteral("a NUL character at %1 of %2").arg(i).arg(n);
        if (c[i].isHighSurrogate() && i + 1 < n && c[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c[i].isSurrogate())
            return QStringLiteral("a lone surrogate at %1 of %2").arg(i).arg(n);
    }
    return QString();
}

QString CEvtText::cut(const QString &text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    int n = qMax(0, maxLength);
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

QString CEvtText::fromCell(const char *cell)
{
    const QString text = QString::fromUtf8(cell);
    // Only a replacement character can mean the cell was no UTF-8.
    if (!cell || !text.contains(QChar::ReplacementCharacter))
        return text;
    const int size = int(std::strlen(cell));
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(kMibUtf8)->toUnicode(cell, size, &state);
    if (state.invalidChars == 0)
        return text; // a replacement character stored as such
    QTextCodec *local = QTextCodec::codecForLocale();
    if (!local || local->mibEnum() == kMibUtf8 || local->mibEnum() == kMibAscii)
        local = QTextCodec::codecForName("GB18030");
    if (!local)
        return text;
    // Bytes that are no text in that encoding either keep their UTF-8
    // reading, whose replacement characters at least show where they were.
    QTextCodec::ConverterState localState;
    const QString read = local->toUnicode(cell, size, &localState);
    return localState.invalidChars == 0 && !read.isEmpty() ? read : text;
}
