#pragma once

// The material pictures shown behind the label in the preview: one Windows bitmap file per
// print material, named in section "BkPicture" of the settings file (empty: no picture).
// Paths are stored as file-system bytes.

#include <array>
#include <string>

#include "core/model/print_settings.h"

namespace lumtrax {

class SettingsFile;

inline constexpr const char* kBkPictureSection = "BkPicture";

// The key of a material ("Taoguan", "Resuoguan", "Biaoqian", "Biaozhitiao", "Toumingguan",
// "Chanraobiaoqian", "Duanzipai" for materials 0 to 6); nullptr outside the table.
const char* BkPictureKey(int material);

// The picture path of a material, or empty when the key is missing or the index is outside
// 0 to 6.
std::string BkPicturePath(const SettingsFile& settings, int material);

using BkPicturePaths = std::array<std::string, kMaterialCount>;

// All seven paths, by material index.
BkPicturePaths ReadBkPicturePaths(const SettingsFile& settings);

// Writes all seven paths, each trimmed of blanks at both ends. Returns false when the
// settings file could not be written.
bool WriteBkPicturePaths(SettingsFile& settings, const BkPicturePaths& paths);

} // namespace lumtrax
