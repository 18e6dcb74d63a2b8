#pragma once

// "插入序列页面": the pattern of a series of pages (prefix, start, end, step, digits, suffix, and
// an optional second line with a pattern of its own), with the first and last contents and
// the number of pages shown as it is typed. "确定" is offered only for a series that can be
// made.

#include "core/document/page_series.h"

#include <QDialog>

#include <cstddef>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace lumtrax {

class PageSeriesDialog : public QDialog
{
    Q_OBJECT
public:
    // `room`: how many pages the document can still take.
    explicit PageSeriesDialog(size_t room, QWidget* parent = nullptr);

    // The series as the fields give it; nothing while a prefix or suffix holds a character that
    // GBK cannot hold.
    std::optional<PageSeries> Series() const;

    // The parts, for tests and for the first value they show.
    struct LineFields
    {
        QLineEdit* prefix = nullptr;
        QSpinBox* start = nullptr;
        QSpinBox* step = nullptr;
        QSpinBox* digits = nullptr;
        QLineEdit* suffix = nullptr;
    };
    const LineFields& Line1() const { return line1_; }
    const LineFields& Line2() const { return line2_; }
    QSpinBox* End() const { return end_; }
    QGroupBox* SecondLine() const { return secondLine_; }
    QLabel* Sample() const { return sample_; }
    QPushButton* OkButton() const { return ok_; }

private:
    void Update();

    size_t room_;
    LineFields line1_;
    LineFields line2_;
    QSpinBox* end_ = nullptr;
    QGroupBox* secondLine_ = nullptr;
    QLabel* sample_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Runs the dialog; the series chosen, or nothing when it was closed.
std::optional<PageSeries> RunPageSeriesDialog(QWidget* parent, size_t room);

} // namespace lumtrax
