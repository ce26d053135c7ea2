#pragma once

#include "screens/base/global_form5.h"

class QAction;
class QMenu;
class QToolButton;

// Small single-purpose screens: the toolbar's "Sair" button, Esc to close, and the Enter key
// moving from field to field.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    virtual void B_SairClick();
    void Sair1Click();

protected:
    // Creation, show and destruction hooks of derived screens; no behaviour of their own here.
    virtual void FormShow() {}
    void FormCreate();
    void FormDestroy() {}

    bool FormKeyPress(QKeyEvent* event) override;
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
};
