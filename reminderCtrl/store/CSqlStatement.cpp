/*
 * Fills numbered markers in a statement template and quotes text values for SQL; fill adds no
 * quotes of its own.
 */
#include "CSqlStatement.h"

QString CSqlStatement::fill(const QString &tmpl, const QStringList &args)
{
    QString out;
    out.reserve(tmpl.size() + 16 * args.size());
    const int n = tmpl.size();
    int i = 0;
    while (i < n) {
        const QChar c = tmpl.at(i);
        if (c != QLatin1Char('%')) {
            out.append(c);
            ++i;
            continue;
        }
        int j = i + 1;
        int number = 0;
        // At most six digits are read, so number cannot overflow.
        while (j < n && tmpl.at(j).isDigit() && j - i <= 6) {
            number = number * 10 + tmpl.at(j).digitValue();
            ++j;
        }
        // With two arguments %2 is replaced, while %3, %02 and a bare % are copied unchanged.
        if (j > i + 1 && number >= 1 && number <= args.size() && tmpl.at(i + 1) != QLatin1Char('0')) {
            out.append(args.at(number - 1));
        } else {
            out.append(tmpl.midRef(i, j - i));
        }
        i = j;
    }
    return out;
}

QString CSqlStatement::quote(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}
