/*
 * Finds which files of a listing belong together by base name and extension, and works out the
 * names and the label of the companions that follow a main file. groupCompanions reads the names
 * once into one record per base name, settles each record's main file, and then places the
 * sidecars, which need the mains settled first. Its result is given as indexes into the caller's
 * listing. companionTarget and companionSummary work from names alone and rely on a companion
 * starting with the main file's base name.
 */
#include "core/CompanionGroups.h"

#include "core/EntryLine.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

enum class Kind : quint8 { None, Picture, Video, Raw, Sidecar };

constexpr std::array kPictures = {std::string_view("jpg"), std::string_view("jpeg"), std::string_view("heic"),
                                  std::string_view("heif")};
constexpr std::array kVideos = {std::string_view("mp4"),  std::string_view("mov"),  std::string_view("m4v"),
                                std::string_view("mkv"),  std::string_view("avi"),  std::string_view("webm"),
                                std::string_view("mts"),  std::string_view("m2ts"), std::string_view("mpg"),
                                std::string_view("mpeg"), std::string_view("wmv"),  std::string_view("3gp")};
constexpr std::array kRaws = {
    std::string_view("cr2"), std::string_view("cr3"), std::string_view("crw"), std::string_view("nef"),
    std::string_view("nrw"), std::string_view("arw"), std::string_view("srf"), std::string_view("sr2"),
    std::string_view("raf"), std::string_view("orf"), std::string_view("rw2"), std::string_view("dng"),
    std::string_view("pef"), std::string_view("srw"), std::string_view("x3f"), std::string_view("3fr"),
    std::string_view("iiq"), std::string_view("rwl"), std::string_view("erf"), std::string_view("kdc"),
    std::string_view("dcr"), std::string_view("mrw"), std::string_view("mef"), std::string_view("mos")};
constexpr std::array kSidecars = {std::string_view("xmp"), std::string_view("aae"), std::string_view("thm"),
                                  std::string_view("srt"), std::string_view("sub"), std::string_view("ass"),
                                  std::string_view("vtt")};
// Sizes the buffer of lowerExtension and is the length of the longest entries in the lists above
// ("jpeg", "m2ts"). An entry of five letters would not be found until this is raised, because
// lowerExtension returns empty for it.
constexpr qsizetype kLongestExtension = 4;

// The comparison is exact, so the extension has to come in lower case and without its dot, as
// lowerExtension gives it.
template <std::size_t N> bool holds(const std::array<std::string_view, N> &set, std::string_view extension)
{
    return std::find(set.begin(), set.end(), extension) != set.end();
}

// The extension after the dot at `dot`, in ASCII lower case; empty when it
// is too long or not ASCII to be one of ours.
std::string_view lowerExtension(QStringView name, qsizetype dot, std::array<char, kLongestExtension> &buffer)
{
    // "IMG_1.JPG" has 9 units and its dot at 5, which leaves 3. A name ending in its dot gives 0
    // and has no extension.
    const qsizetype length = name.size() - dot - 1;
    if (length < 1 || length > kLongestExtension)
        return {};
    for (qsizetype at = 0; at < length; ++at) {
        const char16_t c = name[dot + 1 + at].unicode();
        if (c >= 0x80)
            return {};
        buffer[static_cast<std::size_t>(at)] = static_cast<char>(c >= u'A' && c <= u'Z' ? c + 32 : c);
    }
    // The view points into the caller's buffer, so it holds until the next call with the same
    // buffer overwrites it.
    return {buffer.data(), static_cast<std::size_t>(length)};
}

Kind kindOf(std::string_view extension)
{
    if (extension.empty())
        return Kind::None;
    if (holds(kPictures, extension))
        return Kind::Picture;
    if (holds(kRaws, extension))
        return Kind::Raw;
    if (holds(kSidecars, extension))
        return Kind::Sidecar;
    if (holds(kVideos, extension))
        return Kind::Video;
    return Kind::None;
}

// The files of one base name that could lead or join a group.
struct BaseName
{
    int main = -1; // the one picture or video; else the one RAW file
    int mains = 0; // pictures and videos
    bool mainIsVideo = false;
    std::vector<int> raws;
};

} // namespace

bool isRawFileName(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    std::array<char, kLongestExtension> buffer{};
    // The test of dot has to come first: with no dot at all (-1), lowerExtension would take the
    // whole name, and a file called "cr2" would pass as RAW. A dot at 0, as in ".cr2", leaves no
    // base name and does not count either.
    return dot > 0 && holds(kRaws, lowerExtension(name, dot, buffer));
}

// Works in three passes: collect the files by base name, choose each main file and attach the RAW
// files, then attach the sidecars. The keys of slotOf are views into the caller's names, which is
// why those must stay valid through the call.
CompanionGrouping groupCompanions(int count, const std::function<QStringView(int)> &nameAt,
                                  const std::function<bool(int)> &canGroupAt)
{
    CompanionGrouping grouping;
    // Every file starts on its own, and a negative count gives an empty result.
    grouping.mainOf.assign(static_cast<std::size_t>(std::max(count, 0)), -1);
    std::vector<Kind> kinds(grouping.mainOf.size(), Kind::None);
    std::vector<qsizetype> dots(grouping.mainOf.size(), -1);
    std::array<char, kLongestExtension> buffer{};

    // Only names with an extension of ours are looked at again: most of a
    // large folder is one kind of file, and each name is read once here.
    QHash<QStringView, int> slotOf;
    // slotOf holds positions in this vector and not pointers, since the vector moves its elements
    // as it grows.
    std::vector<BaseName> bases;
    std::vector<int> sidecars;
    for (int file = 0; file < count; ++file) {
        const QStringView name = nameAt(file);
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot <= 0)
            continue;
        const Kind kind = kindOf(lowerExtension(name, dot, buffer));
        // canGroupAt is asked after the extension is known, so it is not called for the names that
        // drop out here by kind.
        if (kind == Kind::None || !canGroupAt(file))
            continue;
        kinds[static_cast<std::size_t>(file)] = kind;
        dots[static_cast<std::size_t>(file)] = dot;
        // A sidecar may be listed before its main file, so it waits until all base names are
        // complete.
        if (kind == Kind::Sidecar) {
            sidecars.push_back(file);
            continue;
        }
        auto at = slotOf.find(name.left(dot));
        if (at == slotOf.end()) {
            at = slotOf.insert(name.left(dot), static_cast<int>(bases.size()));
            bases.emplace_back();
        }
        BaseName &base = bases[static_cast<std::size_t>(at.value())];
        if (kind == Kind::Raw) {
            base.raws.push_back(file);
        } else {
            // A second picture or video overwrites the first here. That does no harm, because
            // mains is then above 1 and the next pass sets main back to -1.
            base.main = file;
            base.mainIsVideo = kind == Kind::Video;
            ++base.mains;
        }
    }
    // Sidecars alone cannot form a group: without a base name record there is no main file to
    // join.
    if (bases.empty())
        return grouping;

    // The main file of each base name, and the RAW files that join it.
    for (BaseName &base : bases) {
        // With main at -1 the sidecars of this base name find nothing to join either, and its RAW
        // files keep their -1 in mainOf.
        if (base.mains > 1) {
            base.main = -1;
            continue;
        }
        // A single RAW file leads the group. The list is cleared so that it holds companions alone
        // and not the main file too.
        if (base.mains == 0) {
            base.main = base.raws.size() == 1 ? base.raws.front() : -1;
            base.raws.clear();
            continue;
        }
        // Clearing the list also matters for the sidecars below: IMG_1.CR2.xmp must not join
        // IMG_1.MP4 through a RAW file that is no member of its group.
        if (base.mainIsVideo) {
            base.raws.clear();
            continue;
        }
        for (const int raw : base.raws)
            grouping.mainOf[static_cast<std::size_t>(raw)] = base.main;
        grouping.companionCount += static_cast<int>(base.raws.size());
    }

    const auto isExtension = [](QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (const int file : sidecars) {
        const QStringView name = nameAt(file);
        const qsizetype dot = dots[static_cast<std::size_t>(file)];
        const QStringView stem = name.left(dot);
        // NAME.EXT.xmp: the sidecar of the member NAME.EXT, where there is one.
        int main = -1;
        // For IMG_1.CR2.xmp the stem is "IMG_1.CR2", inner is 5, the base name looked up is
        // "IMG_1" and the extension sought is ".CR2". If IMG_1.JPG leads and IMG_1.CR2 is among
        // its RAW files, the sidecar joins IMG_1.JPG: mainOf names the group's main file, not the
        // member the sidecar describes.
        if (isExtension(name.mid(dot), u".xmp")) {
            const qsizetype inner = stem.lastIndexOf(u'.');
            const int slot = inner > 0 ? slotOf.value(stem.left(inner), -1) : -1;
            const BaseName *base = slot >= 0 ? &bases[static_cast<std::size_t>(slot)] : nullptr;
            if (base != nullptr && base->main >= 0) {
                const QStringView extension = stem.mid(inner);
                const auto memberHas = [&](int member) {
                    const QStringView memberName = nameAt(member);
                    return isExtension(memberName.mid(dots[static_cast<std::size_t>(member)]), extension);
                };
                if (memberHas(base->main) || std::any_of(base->raws.begin(), base->raws.end(), memberHas))
                    main = base->main;
            }
        }
        // The plain form, IMG_1.xmp beside IMG_1.JPG. It also serves names with a dot in the base:
        // for a.b.xmp the search above looks for a member a.b, and when there is none, the stem
        // "a.b" still finds a.b.jpg.
        if (main < 0) {
            const int slot = slotOf.value(stem, -1);
            main = slot >= 0 ? bases[static_cast<std::size_t>(slot)].main : -1;
        }
        if (main >= 0) {
            grouping.mainOf[static_cast<std::size_t>(file)] = main;
            ++grouping.companionCount;
        }
    }
    return grouping;
}

bool keepsGroupExtension(const QString &mainName, const QString &mainTarget)
{
    return nameExtension(mainName).compare(nameExtension(mainTarget), Qt::CaseInsensitive) == 0;
}

std::optional<QString> companionTarget(const QString &mainName, const QString &mainTarget, const QString &companionName)
{
    if (!keepsGroupExtension(mainName, mainTarget))
        return std::nullopt;
    const QString extension = nameExtension(mainName);
    const qsizetype baseLength = mainName.size() - extension.size();
    // What follows the shared base name, dot included: ".CR2" for IMG_1.CR2, ".JPG.xmp" for
    // IMG_1.JPG.xmp. The latter, with Rome.jpg as target, splits into ".JPG" and ".xmp" and
    // becomes Rome.jpg.xmp. The match with the main's extension minds letter case, so
    // IMG_1.jpg.xmp beside IMG_1.JPG keeps its own ".jpg.xmp".
    const QStringView own = QStringView(companionName).mid(baseLength);
    const QString newBase = nameWithoutExtension(mainTarget);
    // The main file's own sidecar: NAME.EXT.xmp follows EXT.
    if (own.startsWith(extension) && own.mid(extension.size()).startsWith(u'.'))
        return newBase + nameExtension(mainTarget) + own.mid(extension.size()).toString();
    return newBase + own.toString();
}

QString companionSummary(const QString &mainName, const QStringList &companions)
{
    // One more than the base name, to skip the dot: for IMG_1.JPG it is 6, which leaves "CR2" of
    // IMG_1.CR2 and "JPG.xmp" of IMG_1.JPG.xmp.
    const qsizetype baseLength = nameWithoutExtension(mainName).size() + 1;
    QStringList parts;
    parts.reserve(companions.size());
    for (const QString &companion : companions)
        parts.append(companion.mid(baseLength));
    return QStringLiteral("+ ") + parts.join(QStringLiteral(", "));
}
