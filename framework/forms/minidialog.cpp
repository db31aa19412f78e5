/*
 * Builds a fixed-size dialog whose panel holds a client area with the OK and Cancel buttons below
 * it. The OK button and its shortcuts run one action, which calls the virtual cmdOKExecute and by
 * default accepts; Cancel rejects directly. The constructor makes the controls without placing
 * them, since resizeEvent computes their geometry from the window size. FormShow adds the
 * pictures, which come from the main form's image lists and so need a main form.
 */
#include "framework/forms/minidialog.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/messages/zdcomp.h"

#include <QPushButton>
#include <QResizeEvent>

namespace zd {

namespace {
constexpr int kHeaderHeight = 60;
constexpr int kButtonArea = 45;
constexpr QSize kButtonSize(88, 26);
}

TminiDialog::TminiDialog(QWidget* parent)
    : TminiForm(parent),
      Panel1(new QWidget(this)),
      myPanel(nullptr),
      okButton(nullptr),
      cancelButton(nullptr),
      cmdOK(new QAction(QStringLiteral("Tamam"), this)),
      m_client(nullptr)
{
    // With this off, TminiForm::FormShow fixes the size of the window, and the position is neither
    // stored nor restored.
    SetSizeable(false);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    myPanel = new TPanelEx(Panel1);
    myPanel->setObjectName(QStringLiteral("myPanel"));
    myPanel->SetButtonPanelHeight(kButtonArea);
    m_client = new QWidget(myPanel);
    m_client->setObjectName(QStringLiteral("qt_clientarea"));
    okButton = new QPushButton(QStringLiteral("Tamam"), myPanel);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(QStringLiteral("İptal"), myPanel);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* button : {okButton, cancelButton}) {
        // A push button in a QDialog is auto-default from the start, so Enter could press it; here
        // Enter belongs to the Enter-as-Tab rule of TminiForm.
        button->setAutoDefault(false);
        button->resize(kButtonSize);
    }
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // The shortcut takes Escape before QDialog sees it as a key press, so Escape accepts the
    // dialog instead of rejecting it.
    cmdOK->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Escape)});
    cmdOK->setShortcutContext(Qt::WindowShortcut);
    addAction(cmdOK);
    connect(cmdOK, &QAction::triggered, this, [this] { cmdOKExecute(); });
    // The button goes through the action, so a descendant that overrides cmdOKExecute changes the
    // click and the shortcuts together.
    connect(okButton, &QPushButton::clicked, cmdOK, &QAction::trigger);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 240);
}

void TminiDialog::cmdOKExecute()
{
    accept();
}

void TminiDialog::FormShow()
{
    TminiForm::FormShow();
    const TCommonMainForm* main = GetMainForm();
    if (main && main->MainImages32 && FHeaderImageIndex >= 0 && FHeaderImageIndex < main->MainImages32->Count())
        myPanel->SetGlyph(main->MainImages32->Image(FHeaderImageIndex));
    if (main && main->MainImages16 && main->MainImages16->Count() > 11) {
        okButton->setIcon(main->MainImages16->Icon(FOkButtonImageIndex));
        cancelButton->setIcon(main->MainImages16->Icon(FCancelButtonImageIndex));
    }
    myPanel->setAutoFillBackground(false);
}

void TminiDialog::resizeEvent(QResizeEvent* event)
{
    TminiForm::resizeEvent(event);
    const QSize size = event->size();
    Panel1->setGeometry(rect());
    myPanel->setGeometry(QRect(QPoint(0, 0), size));
    // At 380 x 240 with FButtonsTop -1 the buttons stand at 202, OK at x 180 and Cancel at x 284.
    const int top = FButtonsTop >= 0 ? FButtonsTop : size.height() - 38;
    okButton->move(size.width() - 200, top);
    cancelButton->move(size.width() - 96, top);
    // The client area ends 6 pixels above the buttons or at the button strip, whichever is higher:
    // at 240 high, min(196, 195) - 60 gives 135. The outer qMax keeps a very low window from
    // getting a negative height.
    m_client->setGeometry(12, kHeaderHeight, size.width() - 24, qMax(0, qMin(top - 6, size.height() - kButtonArea) - kHeaderHeight));
}

} // namespace zd
