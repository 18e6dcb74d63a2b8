#pragma once

// Gui tests: picking an entry of a drop-down list with the keys a user presses.

#include <QComboBox>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

namespace lumtrax::test {

// Focuses the box and walks it from its first entry with the Down key to the one that
// carries `data`; fails the test when there is none.
inline void ChooseByKeys(QComboBox* box, const QVariant& data)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentData() != data; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentData(), data) << "no entry with that data";
}

} // namespace lumtrax::test
