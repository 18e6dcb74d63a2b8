#include "core/model/settings_file.h"

#include "core/model/gbk.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lumtrax {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

class SettingsFileTest : public testing::Test
{
protected:
    TempDir dir;
    std::string path = dir.File("Lumtrax.ini");
    SettingsFile settings { path };
};

TEST_F(SettingsFileTest, MissingFileReadsEveryDefaultAndCreatesNothing)
{
    EXPECT_EQ(settings.ReadInt("Preview", "DispPreview", 1), 1);
    EXPECT_EQ(settings.ReadInt("Preview", "Sound", 1), 1);
    EXPECT_EQ(settings.ReadString("Printer", "Name", "LPT1"), "LPT1");
    EXPECT_EQ(settings.ReadInt("Printer", "SleepTime", 200), 200);
    EXPECT_EQ(settings.ReadString("Recent File List", "File1"), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SettingsFileTest, FirstWriteCreatesFolderFileAndSection)
{
    SettingsFile nested(dir.File("a/b/Lumtrax.ini"));
    ASSERT_TRUE(nested.WriteInt("Preview", "Sound", 0));
    ASSERT_TRUE(nested.WriteString("Preview", "DispPreview", "1"));
    ASSERT_TRUE(nested.WriteString("Recent File List", "File1", "/tmp/x.lab"));
    EXPECT_EQ(ReadFileBytes(nested.path()),
        "[Preview]\nSound=0\nDispPreview=1\n\n[Recent File List]\nFile1=/tmp/x.lab\n");
    EXPECT_EQ(nested.ReadInt("preview", "SOUND", 1), 0);
}

// Every other line of the file, its comments, blank lines, spacing and line breaks, stays as
// it was; only the written line changes or is added.
TEST_F(SettingsFileTest, WritesKeepForeignLinesByteForByte)
{
    const std::string gbkValue = ToGbk("C:\\标签\\套管.bmp");
    const std::string before = "; written by hand\r\n"
                               "[Printer]\r\n"
                               "  Name = LPT2  \r\n"
                               "LPT2=/dev/usb/lp0\r\n"
                               "\r\n"
                               "[BkPicture]\r\n"
                               "Taoguan="
        + gbkValue
        + "\r\n"
          "Other=keep me\r\n"
          "\r\n"
          "[Zzz]\r\n"
          "no equals sign here";
    WriteFileBytes(path, before);

    ASSERT_TRUE(settings.WriteInt("printer", "sleeptime", 50)); // new key, existing section
    ASSERT_TRUE(settings.WriteString("BKPICTURE", "taoguan", "/p.bmp")); // existing key
    ASSERT_TRUE(settings.WriteString("Zzz", "K", "v")); // section at the end, no final break
    ASSERT_TRUE(settings.WriteString("New", "A", "1"));

    const std::string after = "; written by hand\r\n"
                              "[Printer]\r\n"
                              "  Name = LPT2  \r\n"
                              "LPT2=/dev/usb/lp0\r\n"
                              "sleeptime=50\r\n"
                              "\r\n"
                              "[BkPicture]\r\n"
                              "taoguan=/p.bmp\r\n"
                              "Other=keep me\r\n"
                              "\r\n"
                              "[Zzz]\r\n"
                              "no equals sign here\r\n"
                              "K=v\r\n"
                              "\r\n"
                              "[New]\r\n"
                              "A=1\r\n";
    EXPECT_EQ(ReadFileBytes(path), after);
}

TEST_F(SettingsFileTest, ReadsLikePrivateProfileFiles)
{
    const std::string gbk = ToGbk("/数据/标签.lab");
    WriteFileBytes(path,
        "[Preview]\n"
        "PreLength = 12 \n"
        ";Sound=0\n"
        "[ preview ]\n" // a second section of the same name is never read
        "PreLength=30\n"
        "[Recent File List]\n"
        "file1="
            + gbk
            + "\n"
              "File2=\n"
              "[Printer]\n"
              "SleepTime=abc\n");
    EXPECT_EQ(settings.ReadInt("PREVIEW", "prelength", 0), 12);
    EXPECT_EQ(settings.ReadInt("Preview", "Sound", 1), 1); // a comment is no key
    EXPECT_EQ(settings.ReadString("Recent File List", "File1"), gbk);
    EXPECT_EQ(settings.ReadString("Recent File List", "File2", "dflt"), ""); // present, empty
    EXPECT_EQ(settings.ReadString("Recent File List", "File3", "dflt"), "dflt");
    EXPECT_EQ(settings.ReadInt("Printer", "SleepTime", 200), 0); // no digits
}

TEST_F(SettingsFileTest, IntegerValues)
{
    const struct
    {
        const char* stored;
        int value;
    } cases[] = {
        { "42", 42 },
        { "-7", -7 },
        { "+3", 3 },
        { "15ms", 15 },
        { "", 0 },
        { "x1", 0 },
        { "99999999999", 2147483647 },
        { "-99999999999", -2147483647 - 1 },
    };
    for (const auto& c : cases) {
        WriteFileBytes(path, std::string("[S]\nK=") + c.stored + "\n");
        EXPECT_EQ(settings.ReadInt("S", "K", 5), c.value) << c.stored;
    }
    ASSERT_TRUE(settings.WriteInt("S", "K", -12));
    EXPECT_EQ(ReadFileBytes(path), "[S]\nK=-12\n");
}

TEST_F(SettingsFileTest, ValuesAreReadFromTheFileEveryTime)
{
    ASSERT_TRUE(settings.WriteInt("Preview", "Sound", 1));
    WriteFileBytes(path, "[Preview]\nSound=0\n");
    EXPECT_EQ(settings.ReadInt("Preview", "Sound", 1), 0);
}

TEST_F(SettingsFileTest, RefusesTextsThatWouldBecomeLinesOfTheirOwn)
{
    WriteFileBytes(path, "[Printer]\nName=LPT1\n");
    EXPECT_FALSE(settings.WriteString("Recent File List", "File1", "/a\n[Printer]\nLPT1=/x"));
    EXPECT_FALSE(settings.WriteString("Recent File List", "File1", "/a\r"));
    EXPECT_FALSE(settings.WriteString("A\nB", "K", "v"));
    EXPECT_FALSE(settings.WriteString("S", "K=1", "v"));
    EXPECT_FALSE(settings.WriteString("S", "", "v"));
    EXPECT_EQ(ReadFileBytes(path), "[Printer]\nName=LPT1\n");
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheFileAsItWas)
{
    // The folder cannot be made: a file stands where it should be.
    WriteFileBytes(dir.File("blocker"), "x");
    SettingsFile blocked(dir.File("blocker/Lumtrax.ini"));
    EXPECT_FALSE(blocked.WriteInt("Preview", "Sound", 0));
    EXPECT_EQ(ReadFileBytes(dir.File("blocker")), "x");
}

TEST_F(SettingsFileTest, EmptySectionRemovesItsKeysOnly)
{
    WriteFileBytes(path, "[Recent File List]\nFile1=/a\n;note\nFile2=/b\n[Other]\nFile1=/c\n");
    ASSERT_TRUE(settings.EmptySection("recent file list"));
    EXPECT_EQ(ReadFileBytes(path), "[Recent File List]\n;note\n[Other]\nFile1=/c\n");
    EXPECT_EQ(settings.ReadString("Other", "File1"), "/c");
}

TEST(SettingsFileDefaultPath, FollowsXdgConfigHome)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/some/where", 1);
    EXPECT_EQ(SettingsFile::DefaultPath(), "/some/where/lumtrax/Lumtrax.ini");
    setenv("XDG_CONFIG_HOME", "", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(SettingsFile::DefaultPath(), std::string(home) + "/.config/lumtrax/Lumtrax.ini");
    }
    if (saved)
        setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace lumtrax
