// Chinese faces found through fontconfig.
#include <fontconfig/fontconfig.h>

#include <map>
#include <vector>

#include "platform/system.h"

namespace {
// fontconfig knows no Chinese face names: each face the screens ask for stands for a list of
// families in its style (a serif Song face for 宋体, a rounded sans face for 幼圆), the face under
// its own Latin name first where someone has installed it.
const std::map<std::string, std::vector<const char*>> likeness = {
    {"宋体", {"SimSun", "Noto Serif CJK SC", "AR PL UMing CN", "serif"}},
    {"幼圆", {"YouYuan", "Noto Sans CJK SC", "WenQuanYi Zen Hei", "sans-serif"}},
};

bool hasHan(FcPattern* font)
{
    FcCharSet* chars;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
        return false;
    for (FcChar32 c : {0x4E94u, 0x5B50u, 0x68CBu})  // 五子棋
        if (!FcCharSetHasChar(chars, c))
            return false;
    return true;
}
}  // namespace

std::vector<layer::facefile> layer::findfaces(const std::string& face)
{
    FcPattern* want = FcPatternCreate();
    auto known = likeness.find(face);
    std::vector<const char*> families = known != likeness.end() ? known->second : std::vector{face.c_str(), "sans-serif"};
    for (const char* family : families)
        FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddBool(want, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcFontSet* sorted = FcFontSort(nullptr, want, FcFalse, nullptr, &result);
    std::vector<facefile> found;
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8 *file, *family;
        if (!hasHan(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        facefile f{"", reinterpret_cast<char*>(file), 0};
        if (FcPatternGetInteger(font, FC_INDEX, 0, &f.index) != FcResultMatch)
            f.index = 0;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
            f.family = reinterpret_cast<char*>(family);
        found.push_back(f);
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(want);
    std::vector<facefile> own = ownfaces();
    found.insert(found.end(), own.begin(), own.end());
    return found;
}

void layer::closefaces() { FcFini(); }
