#include "core/NaturalCompare.h"

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

QString naturalSortKey(const QString &name)
{
    return name.toCaseFolded();
}

int naturalCompare(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    int paddingOrder = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            qsizetype runA = i;
            qsizetype runB = j;
            while (runA < a.size() && a[runA] == u'0')
                ++runA;
            while (runB < b.size() && b[runB] == u'0')
                ++runB;
            qsizetype endA = runA;
            qsizetype endB = runB;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            const qsizetype lenA = endA - runA;
            const qsizetype lenB = endB - runB;
            if (lenA != lenB)
                return lenA < lenB ? -1 : 1;
            for (qsizetype k = 0; k < lenA; ++k) {
                if (a[runA + k] != b[runB + k])
                    return a[runA + k] < b[runB + k] ? -1 : 1;
            }
            if (paddingOrder == 0 && (endA - i) != (endB - j))
                paddingOrder = (endA - i) < (endB - j) ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return paddingOrder;
}
