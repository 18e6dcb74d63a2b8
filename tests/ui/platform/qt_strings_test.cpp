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

} // namespace
} // namespace lumtrax
