#include "core/PassesFilter.h"

namespace {

struct CodePoint
{
    char32_t code;
    qsizetype width;
};

// The character at index, a surrogate pair taken whole, case-folded.
CodePoint foldedAt(QStringView text, qsizetype index)
{
    const QChar c = text[index];
    if (c.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return {QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[index + 1])), 2};
    return {QChar::toCaseFolded(c.unicode()), 1};
}

// A whole-name match of a pattern where "*" stands for any run of
// characters and "?" for exactly one. Backtracks to the last "*" only, so
// a pattern costs at most name length times pattern length steps.
bool wildcardMatches(QStringView name, QStringView pattern)
{
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
            continue;
        }
        if (p < pattern.size()) {
            const CodePoint have = foldedAt(name, n);
            if (pattern[p] == u'?') {
                ++p;
                n += have.width;
                continue;
            }
            const CodePoint want = foldedAt(pattern, p);
            if (want.code == have.code) {
                p += want.width;
                n += have.width;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP + 1;
        starN += foldedAt(name, starN).width;
        n = starN;
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool isWildcardFilter(QStringView filterText)
{
    return filterText.contains(u'*') || filterText.contains(u'?');
}

bool passesFilter(bool isFolder, QStringView editingName, QStringView filterText)
{
    if (filterText.isEmpty() || isFolder)
        return true;
    if (editingName.isEmpty())
        return false;
    if (isWildcardFilter(filterText))
        return wildcardMatches(editingName, filterText);
    return editingName.contains(filterText, Qt::CaseInsensitive);
}
