#pragma once

#include "framework/forms/miniform.h"

class QPushButton;

namespace zd {

class TPanelEx;

// The modal dialog of the program: a fixed border, the header panel with its picture,
// OK ("Tamam", F2 and Esc) and Cancel at the bottom. Descendants put their controls on
// ClientArea(), the part of the panel between the header and the buttons.
class TminiDialog : public TminiForm {
    Q_OBJECT
    Q_PROPERTY(int HeaderImageIndex READ HeaderImageIndex WRITE SetHeaderImageIndex)
    Q_PROPERTY(int OkButtonImageIndex READ OkButtonImageIndex WRITE SetOkButtonImageIndex)
    Q_PROPERTY(int CancelButtonImageIndex READ CancelButtonImageIndex WRITE SetCancelButtonImageIndex)
public:
    explicit TminiDialog(QWidget* parent = nullptr);

    int HeaderImageIndex() const { return FHeaderImageIndex; }
    void SetHeaderImageIndex(int index) { FHeaderImageIndex = index; }
    int OkButtonImageIndex() const { return FOkButtonImageIndex; }
    void SetOkButtonImageIndex(int index) { FOkButtonImageIndex = index; }
    int CancelButtonImageIndex() const { return FCancelButtonImageIndex; }
    void SetCancelButtonImageIndex(int index) { FCancelButtonImageIndex = index; }

    QWidget* ClientArea() const { return m_client; }

    QWidget* Panel1;
    TPanelEx* myPanel;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QAction* cmdOK;

protected:
    void FormShow() override;
    virtual void cmdOKExecute();
    void resizeEvent(QResizeEvent* event) override;
    // Top of the buttons in the panel; -1: 38 pixels above the bottom.
    int FButtonsTop = -1;

private:
    int FHeaderImageIndex = -1;
    int FOkButtonImageIndex = 10;
    int FCancelButtonImageIndex = 12;
    QWidget* m_client;
};

} // namespace zd
