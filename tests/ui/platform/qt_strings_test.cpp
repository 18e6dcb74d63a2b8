#include "ui/platform/qt_strings.h"

#include "core/model/gbk.h"

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

TEST(QtStrings, GbkAndFileNamesCrossIntoQtAndBack)
{
    const std::string gbk = ToGbk("线缆 A-1");
    EXPECT_EQ(GbkToQString(gbk), QStringLiteral("线缆 A-1"));
    EXPECT_EQ(QStringToGbk(GbkToQString(gbk)), gbk);
    // GBK holds no emoji: such a text cannot be stored in a page.
    EXPECT_EQ(QStringToGbk(QStringLiteral("A\U0001F600")), std::nullopt);

    const std::string name = "/tmp/标签 1.lab"; // the file system's UTF-8 bytes
    EXPECT_EQ(FileNameToQString(name), QStringLiteral("/tmp/标签 1.lab"));
    EXPECT_EQ(QStringToFileName(FileNameToQString(name)), name);
}

// A name that is not UTF-8 used to lose its bytes on the way through Qt (each became U+FFFD),
// so such a file could not be named on the command line.
TEST(QtStrings, FileNamesKeepBytesThatAreNotUtf8)
{
    for (const std::string& name :
        { std::string("bad\xff.lab"), std::string("\xb1\xea\xc7\xa9.lab"),
            std::string("/tmp/标签\xe6\x80.lab"), std::string("\xed\xa0\x80\xc0\xaf"),
            std::string("\xf4\x90\x80\x80x"), std::string("标签 1.lab") }) {
        const QString text = FileNameToQStringKeepingBytes(name);
        EXPECT_EQ(QStringToFileName(text), name) << testing::PrintToString(name);
        EXPECT_EQ(text.contains(QChar(0xFFFD)), false);
    }
    EXPECT_EQ(FileNameToQStringKeepingBytes("标签 1.lab"), QStringLiteral("标签 1.lab"));
    EXPECT_EQ(FileNameToQStringKeepingBytes("a\xff"), QStringLiteral("a") + QChar(0xDCFF));
}

} // namespace
} // namespace lumtrax
