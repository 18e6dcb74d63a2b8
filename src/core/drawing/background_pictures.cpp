/*
 * Maps each print material to its key in the settings file and reads or writes the picture paths
 * under those keys, one at a time or as a whole array.
 */
#include "core/drawing/background_pictures.h"

#include "core/model/gbk.h"
#include "core/model/settings_file.h"

namespace lumtrax {

namespace {

// Indexed by material, so the order decides which path belongs to which material.
constexpr const char* kKeys[kMaterialCount] = {
    "Taoguan",
    "Resuoguan",
    "Biaoqian",
    "Biaozhitiao",
    "Toumingguan",
    "Chanraobiaoqian",
    "Duanzipai",
};

} // namespace

const char* BkPictureKey(int material)
{
    if (material < 0 || material >= kMaterialCount)
        return nullptr;
    return kKeys[material];
}

std::string BkPicturePath(const SettingsFile& settings, int material)
{
    const char* key = BkPictureKey(material);
    if (!key)
        return {};
    return settings.ReadString(kBkPictureSection, key, "");
}

BkPicturePaths ReadBkPicturePaths(const SettingsFile& settings)
{
    BkPicturePaths paths;
    for (int m = 0; m < kMaterialCount; ++m)
        paths[m] = BkPicturePath(settings, m);
    return paths;
}

bool WriteBkPicturePaths(SettingsFile& settings, const BkPicturePaths& paths)
{
    bool written = true;
    // The write stands before the && so that one failure does not keep the remaining paths from
    // being written.
    for (int m = 0; m < kMaterialCount; ++m)
        written = settings.WriteString(kBkPictureSection, kKeys[m], Trim(paths[m])) && written;
    return written;
}

} // namespace lumtrax
