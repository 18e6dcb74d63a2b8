#pragma once

// "页面重复次数": how many times the selected pages are printed in succession. Opens on the
// first selected page's count; gives back the text to store in every selected page: the
// chosen count after "确定", the page's own text after "关闭".

#include <QDialog>

#include <string>

class QComboBox;

namespace lumtrax {

class RepeatDialog : public QDialog
{
    Q_OBJECT
public:
    // `repeatText`: the first selected page's repeat text (GBK).
    explicit RepeatDialog(const std::string& repeatText, QWidget* parent = nullptr);

    int Count() const; // 1 to 100
    std::string ResultText() const;

    QComboBox* CountBox() const { return count_; }

private:
    std::string original_;
    QComboBox* count_ = nullptr;
};

} // namespace lumtrax
