#pragma once

// "长度设置": the label length of the selected pages. Opens on the first selected page's length
// text; gives back the text to store in every selected page: the chosen mode, length and
// margin after "确定", the page's own text after "关闭".

#include "core/model/page_record.h"

#include <QDialog>

#include <string>

class QComboBox;
class QRadioButton;

namespace lumtrax {

class LengthDialog : public QDialog
{
    Q_OBJECT
public:
    // `lengthText`: the first selected page's length text (GBK).
    explicit LengthDialog(const std::string& lengthText, QWidget* parent = nullptr);

    int Mode() const; // LengthMode of the chosen button
    int Length() const; // mm, 8 to 150
    int Margin() const; // mm, 2 to 5
    LengthSpec Spec() const; // the three together

    // The text for the pages (GBK): "自动", "居中,L" or "左齐,L,M" when accepted, else the
    // page's own text.
    std::string ResultText() const;

    QRadioButton* ModeButton(int mode) const;
    QComboBox* LengthBox() const { return length_; }
    QComboBox* MarginBox() const { return margin_; }

private:
    void UpdateEnabling();

    std::string original_;
    QRadioButton* modes_[3] = {};
    QComboBox* length_ = nullptr;
    QComboBox* margin_ = nullptr;
};

} // namespace lumtrax
