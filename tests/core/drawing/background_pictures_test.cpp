/*
 * Checks how the picture path of each material is read from the BkPicture section of the settings
 * file and written back, going through a file in a temporary directory.
 */
#include "core/drawing/background_pictures.h"

#include "core/model/settings_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

TEST(BkPicturePath, ReadsTheKeyOfEachMaterial)
{
    TempDir dir;
    const std::string path = dir.File("Lumtrax.ini");
    // Each path holds the number of its material, so two keys in the wrong order would show.
    WriteFileBytes(path,
        "[BkPicture]\r\nTaoguan=/p/0.bmp\r\nResuoguan=/p/1.bmp\r\n"
        "Biaoqian=/p/2.bmp\r\nBiaozhitiao=/p/3.bmp\r\nToumingguan=/p/4.bmp\r\n"
        "Chanraobiaoqian=/p/5.bmp\r\nDuanzipai=/p/6.bmp\r\n");
    SettingsFile settings(path);
    for (int m = 0; m < kMaterialCount; ++m)
        EXPECT_EQ(BkPicturePath(settings, m), "/p/" + std::to_string(m) + ".bmp") << m;
    // Materials run from 0 to 6; a number on either side of them gives an empty path.
    EXPECT_EQ(BkPicturePath(settings, 7), "");
    EXPECT_EQ(BkPicturePath(settings, -1), "");
    EXPECT_EQ(BkPictureKey(7), nullptr);
}

TEST(BkPicturePath, MissingFileOrKeyGivesNoPicture)
{
    TempDir dir;
    SettingsFile missing(dir.File("none.ini"));
    EXPECT_EQ(BkPicturePath(missing, 0), "");
    WriteFileBytes(dir.File("Lumtrax.ini"), "[BkPicture]\r\nTaoguan=/p/0.bmp\r\n");
    SettingsFile settings(dir.File("Lumtrax.ini"));
    EXPECT_EQ(BkPicturePath(settings, 1), "");
}

// All seven keys are written, each trimmed, and the rest of the file stays as it was.
TEST(BkPicturePath, WritesAllSevenTrimmed)
{
    TempDir dir;
    const std::string path = dir.File("Lumtrax.ini");
    WriteFileBytes(path, "[Preview]\r\nPreLength=10\r\n");
    SettingsFile settings(path);
    BkPicturePaths paths;
    // Only the ends are trimmed; the blank inside the name has to stay.
    paths[0] = "  /home/a/套管 图.bmp \t";
    paths[5] = "/home/a/wrap.bmp";
    ASSERT_TRUE(WriteBkPicturePaths(settings, paths));

    const BkPicturePaths read = ReadBkPicturePaths(settings);
    EXPECT_EQ(read[0], "/home/a/套管 图.bmp");
    EXPECT_EQ(read[5], "/home/a/wrap.bmp");
    EXPECT_EQ(read[1], "");
    const std::string file = ReadFileBytes(path);
    // Paths left empty are written as well, so each key has its line.
    for (int m = 0; m < kMaterialCount; ++m)
        EXPECT_NE(file.find(std::string(BkPictureKey(m)) + "="), std::string::npos) << m;
    EXPECT_EQ(settings.ReadInt("Preview", "PreLength", 0), 10);
}

} // namespace
} // namespace lumtrax
