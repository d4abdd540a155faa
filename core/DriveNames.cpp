/*
 * Checks a name against a drive's naming rule and words the first fault for the user. Refused
 * characters are looked for before the ending, so "a:b." is reported for its colon and not for its
 * dot.
 */
#include "core/DriveNames.h"

#include <QCoreApplication>

namespace {

bool windowsRefuses(QChar c)
{
    return c.unicode() < 0x20 || QStringView(u"\\:*?\"<>|").contains(c);
}

} // namespace

std::optional<QString> driveNameProblem(QStringView name, DriveNameRule rule)
{
    if (rule == DriveNameRule::Any || name.isEmpty())
        return std::nullopt;
    if (rule == DriveNameRule::Windows) {
        for (const QChar c : name) {
            if (!windowsRefuses(c))
                continue;
            // A control character cannot be shown in a message, so its code stands for it: a tab
            // (9) is padded to four digits as U+0009.
            if (c.unicode() < 0x20)
                return QCoreApplication::translate("DriveNames",
                                                   "this drive refuses the control character U+%1 in a name")
                    .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
            return QCoreApplication::translate("DriveNames", "this drive refuses '%1' in a name").arg(c);
        }
    }
    // Both remaining rules come here: the Windows rule once its characters have passed,
    // NoTrailingDotOrSpace directly.
    if (name.endsWith(u'.'))
        return QCoreApplication::translate("DriveNames",
                                           "this drive would not keep the name as it is: it drops a dot at the end "
                                           "of a name, or Windows cannot open the file");
    if (name.endsWith(u' '))
        return QCoreApplication::translate("DriveNames",
                                           "this drive would not keep the name as it is: it drops a space at the "
                                           "end of a name, or Windows cannot open the file");
    return std::nullopt;
}
