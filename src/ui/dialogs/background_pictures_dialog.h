#pragma once

// "设置背景图片": the picture file of each of the seven print materials, typed or chosen with
// a browse button. "确定" stores all seven (trimmed); "关闭" asks before it drops changes.

#include "core/drawing/background_pictures.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace lumtrax {

class EditorServices;
struct EditorState;
class SettingsFile;

class BackgroundPicturesDialog : public QDialog
{
    Q_OBJECT
public:
    // The browse buttons ask `services` for a picture.
    BackgroundPicturesDialog(
        SettingsFile& settings, EditorServices& services, QWidget* parent = nullptr);

    // A path was typed or chosen since the dialog opened.
    bool IsChanged() const { return changed_; }

    QLineEdit* PathField(int material) const { return fields_.at(material); }
    QPushButton* BrowseButton(int material) const { return browse_.at(material); }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CloseButton() const { return close_; }

public Q_SLOTS:
    // "关闭", the close box and Esc.
    void reject() override;

private:
    void Browse(int material);
    void Confirm();

    SettingsFile& settings_;
    EditorServices& services_;
    std::array<QLineEdit*, kMaterialCount> fields_ {};
    std::array<QPushButton*, kMaterialCount> browse_ {};
    QPushButton* ok_ = nullptr;
    QPushButton* close_ = nullptr;
    bool changed_ = false;
};

// The browse buttons' file chooser: existing .bmp files only, opening in the folder of the
// current path when there is one (else where the chooser was last).
struct PictureFileChoice
{
    QString nameFilter; // "材料图片(*.bmp)"
    QString directory; // empty: no folder given
};
PictureFileChoice PictureFileChoiceFor(const QString& current);
std::optional<QString> RunPictureFileDialog(QWidget* parent, const QString& current);

// The command "背景图片...": runs the dialog; when it ends with "确定", the current picture path
// becomes that of the current material and true is returned (the caller then refreshes the
// preview).
bool RunBackgroundPicturesCommand(
    QWidget* parent, EditorState& state, SettingsFile& settings, EditorServices& services);

} // namespace lumtrax
