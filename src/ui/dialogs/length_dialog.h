#pragma once

// "长度设置": the label length of the selected pages. Opens on the length it is given (the
// first selected page's, LengthDialogPreset) and gives back the chosen mode, length and margin
// after "确定".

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
    explicit LengthDialog(const LengthSpec& preset, QWidget* parent = nullptr);

    int Mode() const; // LengthMode of the chosen button
    int Length() const; // mm, 8 to 150
    int Margin() const; // mm, 2 to 5
    LengthSpec Spec() const; // the three together

    QRadioButton* ModeButton(int mode) const;
    QComboBox* LengthBox() const { return length_; }
    QComboBox* MarginBox() const { return margin_; }

private:
    void UpdateEnabling();

    QRadioButton* modes_[3] = {};
    QComboBox* length_ = nullptr;
    QComboBox* margin_ = nullptr;
};

} // namespace lumtrax
