#pragma once

#include "screens/base/form.h"

class QFrame;
class QToolButton;
class QVBoxLayout;

// Filter and option dialogs: "OK" and "Cancela" on the toolbar; Enter moves from field to field.
class TFilter5 : public station::Form
{
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    QVBoxLayout* mainLayout() const { return mainLayout_; }

    QFrame* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QToolButton* SpeedButton2 = nullptr; // OK
    QToolButton* SpeedButton1 = nullptr; // Cancela

    // Both end the pending edit of the focused control (its exit event runs) first.
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

protected:
    bool FormKeyPress(QKeyEvent* event) override;
    void retranslateUi() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* mainLayout_ = nullptr;
};
