/*
 * Drives the INI settings store through real files in temporary folders and compares the values
 * read back as well as the exact bytes left on disk. Where a test needs an existing file, it
 * writes raw bytes to the path first and then reads or writes through a SettingsFile on that path.
 * Together the tests fix how names are matched, which lines a write may touch and which writes are
 * refused with the file left alone. The default path test changes the process environment and
 * restores it at its end.
 */
#include "core/model/settings_file.h"

#include "core/model/gbk.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax {
namespace {

using test::DataFile;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

class SettingsFileTest : public testing::Test
{
protected:
    // The order of these members matters: path is made from dir, and settings from path.
    // googletest builds a new fixture for each test, so no file is carried over from one to the
    // next.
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
    // A new file gets LF breaks, keys in the order they were written and one blank line between
    // its sections.
    EXPECT_EQ(ReadFileBytes(nested.path()),
        "[Preview]\nSound=0\nDispPreview=1\n\n[Recent File List]\nFile1=/tmp/x.lab\n");
    EXPECT_EQ(nested.ReadInt("preview", "SOUND", 1), 0);
}

// Every other line of the file, its comments, blank lines, spacing and line breaks, stays as
// it was; only the written line changes or is added.
TEST_F(SettingsFileTest, WritesKeepForeignLinesByteForByte)
{
    // The first write has to carry these GBK bytes along unchanged; the second replaces the whole
    // line that holds them.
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

    // Added lines take over the CR LF breaks of the file. The new sleeptime goes behind the last
    // key of its section and before the blank line, so the blank still parts the sections. A
    // replaced key takes the caller's spelling, taoguan, while the header [BkPicture] keeps its
    // own. The unfinished last line is given a break before K=v follows it.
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
    // Blanks around a key, a value or a section name do not count, so [ preview ] is the same name
    // as [Preview] and the first of the two supplies PreLength, 12 and not 30.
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
    // The value comes back as the GBK bytes of the file, without conversion.
    EXPECT_EQ(settings.ReadString("Recent File List", "File1"), gbk);
    EXPECT_EQ(settings.ReadString("Recent File List", "File2", "dflt"), ""); // present, empty
    EXPECT_EQ(settings.ReadString("Recent File List", "File3", "dflt"), "dflt");
    EXPECT_EQ(settings.ReadInt("Printer", "SleepTime", 200), 0); // no digits
}

TEST_F(SettingsFileTest, IntegerValues)
{
    // The default passed below is 5, a value no row expects, so falling back to it would show. A
    // key that is present without leading digits reads as 0, and a number too large for an int
    // stops at the nearest limit: 99999999999 gives 2147483647.
    const struct
    {
        const char* stored;
        // The lowest int is written below as -2147483647 - 1 because 2147483648 does not fit an
        // int, so it cannot simply be negated as one.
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
    // The last round left K=-99999999999 in the file, so this write replaces a line and adds none.
    ASSERT_TRUE(settings.WriteInt("S", "K", -12));
    EXPECT_EQ(ReadFileBytes(path), "[S]\nK=-12\n");
}

TEST_F(SettingsFileTest, ValuesAreReadFromTheFileEveryTime)
{
    ASSERT_TRUE(settings.WriteInt("Preview", "Sound", 1));
    // Changes the file behind the back of the settings object. The value written before and the
    // default below are both 1, so only a fresh read can give 0.
    WriteFileBytes(path, "[Preview]\nSound=0\n");
    EXPECT_EQ(settings.ReadInt("Preview", "Sound", 1), 0);
}

// Whatever ends the last line, a key or section added behind it starts a line of its own and
// the lines before it keep their bytes.
TEST_F(SettingsFileTest, AddedLinesFollowEveryKindOfLineEnd)
{
    for (const std::string end : { "\r\n", "\n", "\r", "" }) {
        const std::string before = "[Printer]\r\nName=LPT1\r\nLPT1=/dev/usb/lp0" + end;
        WriteFileBytes(path, before);
        ASSERT_TRUE(settings.WriteInt("Printer", "ClearPrinter", 1));
        ASSERT_TRUE(settings.WriteString("Recent File List", "File1", "/a.lab"));
        const std::string after = ReadFileBytes(path);
        // Only the start is compared, since a file without a final break gets one before the new
        // key.
        EXPECT_EQ(after.substr(0, before.size()), before);
        // LPT1 stands on the line just before the added key. Were the two joined, its value would
        // read /dev/usb/lp0ClearPrinter=1.
        EXPECT_EQ(settings.ReadString("Printer", "LPT1"), "/dev/usb/lp0") << after;
        EXPECT_EQ(settings.ReadString("Printer", "Name"), "LPT1");
        EXPECT_EQ(settings.ReadInt("Printer", "ClearPrinter", 0), 1) << after;
        EXPECT_EQ(settings.ReadString("Recent File List", "File1"), "/a.lab") << after;
    }

    // OK in the print settings dialog on a file whose last line ends in a bare CR.
    WriteFileBytes(path, ReadFileBytes(DataFile("settings/last_line_ends_in_cr.ini")));
    // The bare CR already counts as a line end, so the new key follows it directly, and the new
    // line itself ends in CR LF like the earlier ones.
    ASSERT_TRUE(settings.WriteInt("Printer", "ClearPrinter", 1));
    EXPECT_EQ(
        ReadFileBytes(path), "[Printer]\r\nName=LPT1\r\nLPT1=/dev/usb/lp0\rClearPrinter=1\r\n");
}

// Names are written trimmed, so they are looked up trimmed too: a blank around a name must
// not add a second section or key of that name.
TEST_F(SettingsFileTest, NamesAreComparedAsTheyAreWritten)
{
    WriteFileBytes(path, "[Preview]\nSound=1\n");
    ASSERT_TRUE(settings.WriteInt(" Preview", "Sound", 0));
    ASSERT_TRUE(settings.WriteInt("Preview ", " DispPreview ", 0));
    ASSERT_TRUE(settings.WriteInt(" preview ", "sound ", 1));
    // Sound went from 1 to 0 and back to 1 on the same line, which ends up with the spelling of
    // the last write. DispPreview was added once, without its blanks.
    EXPECT_EQ(ReadFileBytes(path), "[Preview]\nsound=1\nDispPreview=0\n");
    EXPECT_EQ(settings.ReadInt(" Preview ", " DispPreview", 5), 0);
}

// A settings file that cannot be read gives the defaults at once (a FIFO is not waited for, a
// device not read without end), says why, and is never replaced by a write.
TEST_F(SettingsFileTest, UnreadableFileReadsDefaultsAndIsNotWrittenOver)
{
    const struct
    {
        const char* name;
        // An ASSERT inside one of these functions leaves that function only; if nothing was made,
        // the stat call in the loop ends the test.
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        { "folder", [](const std::string& p) { std::filesystem::create_directory(p); },
            "not a regular file" },
        { "fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
            "not a regular file" },
        { "device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
            "not a regular file" },
        { "too large",
            [](const std::string& p) {
                // The file begins with a valid Sound=0, so reading just a part of it would give 0
                // and not the default 1.
                WriteFileBytes(p, "[Preview]\nSound=0\n");
                std::filesystem::resize_file(p, kReaderByteLimit + 1); // sparse
            },
            "larger than" },
    };
    for (const auto& c : cases) {
        // A folder of its own for each case lets the same file name stand for a different kind of
        // file every time.
        TempDir scratch;
        const std::string file = scratch.File("Lumtrax.ini");
        c.make(file);
        struct stat before = {};
        // stat follows links, so the device case looks at /dev/zero itself; a regular file put in
        // place of the link would show another inode.
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        SettingsFile unreadable(file);
        EXPECT_EQ(unreadable.ReadInt("Preview", "Sound", 1), 1) << c.name;
        const auto error = unreadable.ReadError();
        ASSERT_TRUE(error) << c.name;
        // rfind with position 0 can match only at the start, so the line has to begin with the
        // path and a colon.
        EXPECT_EQ(error->Line().rfind(file + ": ", 0), 0u) << error->Line();
        EXPECT_NE(error->Reason().find(c.reason), std::string::npos) << error->Reason();
        EXPECT_FALSE(unreadable.WriteInt("Preview", "Sound", 0)) << c.name;
        EXPECT_FALSE(unreadable.EmptySection("Preview")) << c.name;
        struct stat after = {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        // A new file moved over the old one would change the inode; the size and mode show changes
        // made in place.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_size, before.st_size) << c.name;
    }
}

TEST_F(SettingsFileTest, RefusesTextsThatWouldBecomeLinesOfTheirOwn)
{
    WriteFileBytes(path, "[Printer]\nName=LPT1\n");
    // Written as it is, this value would open a second [Printer] section with an LPT1 of its own.
    EXPECT_FALSE(settings.WriteString("Recent File List", "File1", "/a\n[Printer]\nLPT1=/x"));
    EXPECT_FALSE(settings.WriteString("Recent File List", "File1", "/a\r"));
    EXPECT_FALSE(settings.WriteString("A\nB", "K", "v"));
    // The line K=1=v could not be told from a key K with the value 1=v.
    EXPECT_FALSE(settings.WriteString("S", "K=1", "v"));
    EXPECT_FALSE(settings.WriteString("S", "", "v"));
    // A refused write leaves no trace, not even the header of the section it was meant for.
    EXPECT_EQ(ReadFileBytes(path), "[Printer]\nName=LPT1\n");
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheFileAsItWas)
{
    // The folder cannot be made: a file stands where it should be.
    WriteFileBytes(dir.File("blocker"), "x");
    SettingsFile blocked(dir.File("blocker/Lumtrax.ini"));
    EXPECT_FALSE(blocked.WriteInt("Preview", "Sound", 0));
    // The file in the way must survive: it is not removed to make room for the folder.
    EXPECT_EQ(ReadFileBytes(dir.File("blocker")), "x");
}

TEST_F(SettingsFileTest, EmptySectionRemovesItsKeysOnly)
{
    WriteFileBytes(path, "[Recent File List]\nFile1=/a\n;note\nFile2=/b\n[Other]\nFile1=/c\n");
    ASSERT_TRUE(settings.EmptySection("recent file list"));
    // The header and the comment stay, and File1 of the other section is not touched although its
    // key has the same name.
    EXPECT_EQ(ReadFileBytes(path), "[Recent File List]\n;note\n[Other]\nFile1=/c\n");
    EXPECT_EQ(settings.ReadString("Other", "File1"), "/c");
}

TEST(SettingsFileDefaultPath, FollowsXdgConfigHome)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before the first setenv, which may invalidate the text getenv points to. Later saved
    // serves only to tell whether the variable was set.
    const std::string restore = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/some/where", 1);
    // The checks here are EXPECT and not ASSERT, so a failure still reaches the lines that restore
    // the variable.
    EXPECT_EQ(SettingsFile::DefaultPath(), "/some/where/lumtrax/Lumtrax.ini");
    // An empty variable counts as unset, and the path falls back to .config in the home folder.
    setenv("XDG_CONFIG_HOME", "", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(SettingsFile::DefaultPath(), std::string(home) + "/.config/lumtrax/Lumtrax.ini");
    }
    // A variable that was unset must be removed again, as an empty one is not the same state for
    // other code.
    if (saved)
        setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace lumtrax
