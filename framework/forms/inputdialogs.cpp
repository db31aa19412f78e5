/*
 * Asks the user for a date or date range, a line of text, a memo, a set of ticks or one choice,
 * each in a small modal dialog. The Input... functions at the end are the entry points: they
 * create the dialog on the stack, fill it, run it through the presenter and copy the answer into
 * reference parameters on OK. The date form is one class laid out four ways by type, while the
 * check and radio dialogs build their controls from a ";"-separated list and size themselves to
 * it. On cancel, the date functions leave the caller's values alone, whereas the others have
 * already reset theirs.
 */
#include "framework/forms/inputdialogs.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/text/clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kDialogWidth = 400;
// Outer heights of the dialogs as laid out; the window frame's title bar is not ours.
constexpr int kTitleBar = 28;

QDate Today()
{
    return Clock::Now().date();
}

// A date before the end of January 1900 stands for no date given.
QDate OrToday(const QDate& date)
{
    // 29 January 1900 is the first date taken as given; 28 January 1900 and a null date both give
    // today.
    return date.isValid() && date >= QDate(1900, 1, 29) ? date : Today();
}

QDateEdit* DateBox(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Just the size lasts: the caller moves the box to its row afterwards.
    edit->setGeometry(150, 0, 130, 24);
    return edit;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The shift of 4 brings the 18-pixel label about level with the middle of the 24-pixel date
    // box in the same row.
    label->setGeometry(8, top + 4, 140, 18);
    return label;
}

// Lays out a group box of one control per item under the header and sizes the dialog to it.
template <class Control>
QList<Control*> FillGroup(TminiDialog& dialog, QGroupBox& group, const QString& items)
{
    QList<Control*> controls;
    // A widget takes no second layout while it still has one, so the old one is deleted first.
    // That does not delete the controls it arranged, which is why they are removed separately.
    delete group.layout();
    qDeleteAll(group.findChildren<Control*>(Qt::FindDirectChildrenOnly));
    auto* layout = new QVBoxLayout(&group);
    // Empty parts are kept, so "A;;B" makes three controls and an empty list makes one without
    // text. Positions in the list thus match the indexes that CheckMask and ItemIndex work with.
    for (const QString& item : items.split(QLatin1Char(';'))) {
        auto* control = new Control(item, &group);
        layout->addWidget(control);
        controls << control;
    }
    // The height follows the controls just added but is at least 60. A size hint of 100 gives a
    // dialog 60 + 100 + 12 + 45 = 217 high.
    const int height = qMax(60, group.sizeHint().height());
    group.setGeometry(0, 0, dialog.ClientArea()->width() > 0 ? dialog.ClientArea()->width() : kDialogWidth - 24, height);
    dialog.resize(kDialogWidth, 60 + height + 12 + 45);
    // Resizing the dialog can change the width of the client area, so the group is fitted to it a
    // second time.
    group.setGeometry(0, 0, dialog.ClientArea()->width(), height);
    return controls;
}

void PrepareDialog(TminiDialog& dialog, const QString& caption, const QString& remark)
{
    dialog.setWindowTitle(caption);
    dialog.myPanel->SetHeader(caption);
    dialog.myPanel->SetRemark(remark);
}

QWidget* MainWindowOwner()
{
    return MainForm();
}

} // namespace

// --- date ------------------------------------------------------------------------------

TgetDateForm::TgetDateForm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("getDateForm"));
    SetHeaderImageIndex(135);
    QWidget* client = ClientArea();
    lbl1 = Label(client, "lbl1", QStringLiteral("Tarih"), 4);
    date1 = DateBox(client, "date1");
    date1->move(150, 4);
    lbl2 = Label(client, "lbl2", QStringLiteral("Bitiş Tarihi"), 36);
    date2 = DateBox(client, "date2");
    date2->move(150, 36);
    evrakCB = new QGroupBox(QStringLiteral(" Evrak Tipi "), client);
    evrakCB->setObjectName(QStringLiteral("evrakCB"));
    auto* kinds = new QHBoxLayout(evrakCB);
    for (const QString& text : {QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("VİSA")}) {
        auto* box = new QCheckBox(text, evrakCB);
        kinds->addWidget(box);
        evrakItems << box;
    }
    evrakCB->setGeometry(8, 68, 340, 52);
    // Comes last because it sets texts, dates and visibility on the controls created above. It
    // gives the form a complete layout even before a caller picks a type.
    SetInputType(diSingleDate);
}

void TgetDateForm::SetInputType(TDateInputType type)
{
    struct Layout {
        int buttonsTop;
        int height;
        const char* caption;
        const char* firstLabel;
        bool second;
        bool kinds;
    };
    // Indexed directly by TDateInputType, so the rows have to stay in the order of that enum, and
    // a new type needs a row here.
    static const Layout layouts[] = {
        {104, 170, "Tarihi giriniz", "Tarih", false, false},
        {143, 210, "Tarihleri giriniz", "Başlangıç Tarihi", true, false},
        {182, 242, "Tarihleri giriniz", "Başlangıç Tarihi", true, true},
        {262, 322, "Tarihleri giriniz", "Başlangıç Tarihi", true, true},
    };
    const Layout& layout = layouts[type];
    FInputType = type;
    // The table holds outer heights including the title bar, which is taken off here and in the
    // final size. For diSingleDate, 104 becomes 76 and 170 becomes 142.
    FButtonsTop = layout.buttonsTop - kTitleBar;
    setWindowTitle(QString::fromUtf8(layout.caption));
    lbl1->setText(QString::fromUtf8(layout.firstLabel));
    lbl2->setVisible(layout.second);
    date2->setVisible(layout.second);
    evrakCB->setVisible(layout.kinds);
    evrakCB->resize(340, type == diMultipleEvrak ? 130 : 52);
    // Overwrites dates set earlier, so SetDates has to be called after SetInputType, as
    // RunDateDialog does.
    date1->setDate(Today());
    if (layout.second)
        date2->setDate(Today());
    setFixedSize(kDialogWidth, layout.height - kTitleBar);
}

void TgetDateForm::SetDates(const QDate& first, const QDate& last)
{
    FTarih1 = OrToday(first);
    FTarih2 = OrToday(last);
    date1->setDate(FTarih1);
    // The second box is filled even while hidden, which does no harm to the single date layout.
    date2->setDate(FTarih2);
}

QString TgetDateForm::EvrakStr() const
{
    QStringList numbers;
    // The number is the box's position in evrakItems plus one, so the order in which the
    // constructor adds the boxes is part of the result. First and third ticked give "1,3"; none
    // gives an empty string.
    for (int i = 0; i < evrakItems.size(); ++i)
        if (evrakItems[i]->isChecked())
            numbers << QString::number(i + 1);
    return numbers.join(QLatin1Char(','));
}

void TgetDateForm::FormShow()
{
    // The base class goes first, so that the focus set afterwards is the one that stands.
    TminiDialog::FormShow();
    date1->setFocus();
}

void TgetDateForm::cmdOKExecute()
{
    FEvrakStr = EvrakStr();
    TminiDialog::cmdOKExecute();
}

// --- text and memo ----------------------------------------------------------------------

TinputTextDlg::TinputTextDlg(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("inputTextDlg"));
    SetHeaderImageIndex(88);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 4, 0, 0);
    Label1 = new QLabel(ClientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    cxTextEdit1 = new QLineEdit(ClientArea());
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    layout->addWidget(Label1);
    layout->addWidget(cxTextEdit1);
    // The stretch takes the spare height and keeps the label and the edit together at the top.
    layout->addStretch();
    setFixedSize(kDialogWidth, 165);
}

TinputMemoDlg::TinputMemoDlg(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("inputMemoDlg"));
    SetHeaderImageIndex(88);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 4, 0, 0);
    Label1 = new QLabel(ClientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    cxMemo1 = new QPlainTextEdit(ClientArea());
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    layout->addWidget(Label1);
    // With a stretch factor of 1 the memo takes the height the label leaves over.
    layout->addWidget(cxMemo1, 1);
    setFixedSize(kDialogWidth + 60, 300);
}

// --- check and radio groups ---------------------------------------------------------------

TinputCheckBoxDlg::TinputCheckBoxDlg(QWidget* parent) : TminiDialog(parent), cxCheckGroup1(new QGroupBox(ClientArea()))
{
    setObjectName(QStringLiteral("inputCheckBoxDlg"));
    SetHeaderImageIndex(117);
    cxCheckGroup1->setObjectName(QStringLiteral("cxCheckGroup1"));
}

void TinputCheckBoxDlg::SetCheckItem(const QString& items)
{
    // Rebuilding would lose the user's ticks, so the same list is left alone. The test on Items
    // still lets the first call build the boxes when its list equals the initial FCheckItem.
    if (items == FCheckItem && !Items.isEmpty())
        return;
    FCheckItem = items;
    Items = FillGroup<QCheckBox>(*this, *cxCheckGroup1, items);
}

int TinputCheckBoxDlg::CheckMask() const
{
    int result = -1;
    // 2 shl 30 would be the sign bit: only the first 30 boxes are told apart.
    for (int i = 0; i < Items.size() && i < 30; ++i) {
        if (!Items[i]->isChecked())
            continue;
        // Box 0 gives 2, box 1 gives 4 and box 2 gives 8, so boxes 0 and 2 together give 10. Bit 0
        // is never used.
        const int value = 2 << i;
        // The first ticked box replaces -1 instead of being OR-ed into it, since -1 has all bits
        // set and would swallow every value.
        result = result == -1 ? value : (result | value);
    }
    return result;
}

TinputRadioBoxDlg::TinputRadioBoxDlg(QWidget* parent) : TminiDialog(parent), cxRadioGroup1(new QGroupBox(ClientArea()))
{
    setObjectName(QStringLiteral("inputRadioBoxDlg"));
    SetHeaderImageIndex(117);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
}

void TinputRadioBoxDlg::SetCheckItem(const QString& items)
{
    // As with the check boxes, the same list keeps the buttons and with them the choice made.
    if (items == FCheckItem && !Items.isEmpty())
        return;
    FCheckItem = items;
    Items = FillGroup<QRadioButton>(*this, *cxRadioGroup1, items);
}

int TinputRadioBoxDlg::ItemIndex() const
{
    // Radio buttons with the same parent exclude one another, so the first checked one found is
    // the only one.
    for (int i = 0; i < Items.size(); ++i)
        if (Items[i]->isChecked())
            return i;
    return -1;
}

// --- routines ------------------------------------------------------------------------------

namespace {

// Common path of the two date functions. last and kinds may be null, which means the caller does
// not want that value. The caller's dates are both the starting values and the result, and they
// change on OK only.
bool RunDateDialog(const QString& header, TDateInputType type, const QString& remark, QDate& first, QDate* last,
                   QString* kinds)
{
    TgetDateForm dialog;
    // The type has to be set before SetDates, because it puts today into the boxes.
    dialog.SetInputType(type);
    dialog.myPanel->SetHeader(header);
    dialog.myPanel->SetRemark(remark);
    // Without a second date, the first one fills both boxes.
    dialog.SetDates(first, last ? *last : first);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    first = dialog.date1->date();
    if (last)
        *last = dialog.date2->date();
    if (kinds)
        *kinds = dialog.EvrakStr();
    return true;
}

} // namespace

bool InputDate(const QString& header, QDate& date, bool withKinds, QString& kinds)
{
    // kinds is handed on only when withKinds is set; otherwise the caller's string stays
    // untouched.
    return RunDateDialog(header, withKinds ? diSingleEvrak : diSingleDate, QStringLiteral("Tarihi Seçin"), date, nullptr,
                         withKinds ? &kinds : nullptr);
}

bool InputDateRange(const QString& header, QDate& first, QDate& last, QString& kinds, bool withKinds)
{
    return RunDateDialog(header, withKinds ? diMultipleEvrak : diMultipleDate, QStringLiteral("Tarihleri Seçin"), first,
                         &last, withKinds ? &kinds : nullptr);
}

bool InputText(const QString& initial, const QString& caption, const QString& remark, const QString& label, QString& text)
{
    // text is emptied before initial is read, so the two must not be the same string. After a
    // cancel it stays empty.
    text.clear();
    TinputTextDlg dialog(MainWindowOwner());
    PrepareDialog(dialog, caption, remark);
    dialog.Label1->setText(label);
    dialog.cxTextEdit1->setText(initial);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    text = dialog.cxTextEdit1->text();
    return true;
}

bool InputMemo(const QString& initial, const QString& caption, const QString& remark, const QString& label, QString& text)
{
    // The same rule as in InputText holds: initial and text have to be different strings.
    text.clear();
    TinputMemoDlg dialog(MainWindowOwner());
    PrepareDialog(dialog, caption, remark);
    dialog.Label1->setText(label);
    dialog.cxMemo1->setPlainText(initial);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    text = dialog.cxMemo1->toPlainText();
    return true;
}

bool InputCheckBox(const QString& items, const QString& caption, const QString& remark, const QString& groupCaption, int& result)
{
    // -1 comes back both on cancel and on OK with nothing ticked; the return value tells the two
    // apart.
    result = -1;
    TinputCheckBoxDlg dialog(MainWindowOwner());
    PrepareDialog(dialog, caption, remark);
    // The title is set before the list, because it can add to the group's size hint, which
    // SetCheckItem uses to size the dialog.
    dialog.cxCheckGroup1->setTitle(groupCaption);
    dialog.SetCheckItem(items);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    result = dialog.CheckMask();
    return true;
}

bool InputRadioBox(const QString& items, const QString& caption, const QString& remark, const QString& groupCaption, int& result)
{
    // No button is chosen at the start, so a return of true can still come with -1. Otherwise the
    // result is the zero-based position in the list, not a bit mask as in InputCheckBox.
    result = -1;
    TinputRadioBoxDlg dialog(MainWindowOwner());
    PrepareDialog(dialog, caption, remark);
    dialog.cxRadioGroup1->setTitle(groupCaption);
    dialog.SetCheckItem(items);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    result = dialog.ItemIndex();
    return true;
}

} // namespace zd
