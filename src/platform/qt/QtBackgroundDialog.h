// The "Set Background" dialog's widgets, bound to the game's dialog logic.
#pragma once

#include <QDialog>
#include <cstdint>
#include <map>

#include "platform/Dialog.h"

class QAbstractButton;
class QLabel;

namespace tolvi {

class QtBackgroundDialog : public QDialog, public DialogControls {
public:
    // russian chooses the texts; the dialog opens when exec() runs.
    QtBackgroundDialog(DialogProcedure& procedure, std::uint32_t language, QWidget* owner);

    int Run();  // InitDialog, then the modal loop; the procedure's result

    void CheckRadioButton(int first, int last, int checked) override;
    void SetControlBitmap(int control, const std::uint8_t* bits, int width, int height, int pitch) override;
    void EndDialog(int result) override { done(result); }

    // Escape and the close box reach the procedure as command 2, as every other control does.
    void reject() override;

private:
    QAbstractButton* Button(int id, QAbstractButton* button);

    DialogProcedure& procedure_;
    std::map<int, QAbstractButton*> buttons_;
    std::map<int, QLabel*> pictures_;
};

}  // namespace tolvi
