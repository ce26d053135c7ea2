#pragma once

#include "screens/base/form.h"

class QFrame;
class QVBoxLayout;

// The base of the station's small screens: a fixed-size window centred on the screen with the
// common toolbar on top. Derived screens add their controls to mainLayout() after the toolbar.
class TF_Global_Form5 : public station::Form
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QVBoxLayout* mainLayout() const { return mainLayout_; }

    QFrame* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

protected:
    void retranslateUi() override;
    // A sizeable window keeps its size free; otherwise the size it is shown with is fixed.
    void setSizeable(bool on);
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* mainLayout_ = nullptr;
    bool sizeable_ = false;
};
