/*
 * Offers a short list of line kinds as radio buttons and returns the position of the chosen one.
 * ChooseEvrakTipi names the list, runs the dialog and reads the answer; the buttons are built from
 * a fixed table when the dialog is shown. Table row, button id and returned position all rest on
 * the same ordering, so callers depend on the order of the entries.
 */
#include "finance/portfolio/belgetipi.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kHeaderImage = 102;

// Rows follow the order of TEvrakTipi, one for each of its 14 values, and a caption's place in its
// row is the number callers receive. Append new captions at the end of a row, since moving one
// changes its meaning. Unused places among the seven are null.
const char* const kOptions[][7] = {
    {"Nakit", "Çek", "Senet", "VİSA", "Dekont", "Taksit"},
    {"Nakit", "Çek Ciro", "Şahsi Çek", "Senet Ciro", "Şahsi Senet", "Şahsi VİSA", "Dekont"},
    {"Çek", "Senet"},
    {"Çek", "Şahsi Çek", "Senet", "Şahsi Senet"},
    {"Çek", "Senet", "Taksit"},
    {"Çek", "Senet", "Şahsi Çek", "Şahsi Senet"},
    {"Çek", "Senet"},
    {"Çek", "Senet"},
    {"Çek", "Senet", "VİSA"},
    {"Şahsi Çek", "Şahsi Senet", "Şahsi VİSA"},
    {"Ham Kumaş", "İplik", "Polyester", "Likra", "İplik Firesi", "Dokuma Firesi"},
    {"Ham Kumaş", "Boyama Firesi"},
    {"Boyanmış Kumaş", "Boyama Firesi"},
    {"Stok", "Kumaş", "İplik", "Polyester", "Likra"},
};

}  // namespace

QStringList EvrakTipiOptions(int evrakTipi)
{
    QStringList options;
    if (evrakTipi < 0 || evrakTipi >= int(std::size(kOptions)))
        return options;
    // Visits all seven places and skips the null ones, so a row of two captions yields two
    // options.
    for (const char* option : kOptions[evrakTipi])
        if (option)
            options << QString::fromUtf8(option);
    return options;
}

bool IsStokTipiList(int evrakTipi)
{
    // Relies on the four stock lists standing together at the end of the enum, values 10 to 13.
    return evrakTipi >= etKumasDokumaGiris && evrakTipi <= etKarmaFatura;
}

TbelgeTipi::TbelgeTipi(QWidget* parent)
    : TminiDialog(parent),
      EvrakTipiRB(new QGroupBox(QStringLiteral(" Seçenekler "), ClientArea())),
      cmdCancel(new QAction(QStringLiteral("İptal"), this)),
      FButtons(new QButtonGroup(this)),
      FOptionsLayout(new QVBoxLayout(EvrakTipiRB))
{
    setObjectName(QStringLiteral("TbelgeTipi"));
    setWindowTitle(QStringLiteral("Belge Tipi"));
    SetHeaderImageIndex(kHeaderImage);
    EvrakTipiRB->setObjectName(QStringLiteral("EvrakTipiRB"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(EvrakTipiRB);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    addAction(cmdCancel);
    connect(cmdCancel, &QAction::triggered, this, &QDialog::reject);
    // Drops the button's existing connections to this dialog, so that a click goes through
    // cmdCancel alone and rejects once.
    disconnect(cancelButton, &QPushButton::clicked, this, nullptr);
    connect(cancelButton, &QPushButton::clicked, cmdCancel, &QAction::trigger);
    resize(300, 330);
}

int TbelgeTipi::ItemIndex() const
{
    // The ids are the positions given in FillOptions; Qt returns -1 when no button is checked.
    return FButtons->checkedId();
}

void TbelgeTipi::SetItemIndex(int index)
{
    // A position without a button is ignored and the present choice stays.
    if (QAbstractButton* button = FButtons->button(index))
        button->setChecked(true);
}

QStringList TbelgeTipi::Items() const
{
    QStringList items;
    for (QAbstractButton* button : FButtons->buttons())
        items << button->text();
    return items;
}

void TbelgeTipi::FormShow()
{
    TminiDialog::FormShow();
    // The buttons are rebuilt at each showing, so the list must be set beforehand, and a choice
    // made earlier is lost.
    FillOptions();
}

void TbelgeTipi::FillOptions()
{
    const bool stok = IsStokTipiList(FEvrakTipi);
    myPanel->SetHeader(stok ? QStringLiteral("Stok Tipi") : QStringLiteral("Belge Tipi"));
    myPanel->SetRemark(stok ? QStringLiteral("Eklenecek Stok Tipini Seçin") : QStringLiteral("Eklenecek Belge Tipini Seçin"));
    // buttons() returns a copy, so the group can shrink during the loop. Deleting a button also
    // takes it out of the layout.
    for (QAbstractButton* button : FButtons->buttons()) {
        FButtons->removeButton(button);
        delete button;
    }
    const QStringList options = EvrakTipiOptions(FEvrakTipi);
    for (int i = 0; i < options.size(); ++i) {
        auto* button = new QRadioButton(options[i], EvrakTipiRB);
        FButtons->addButton(button, i);
        FOptionsLayout->addWidget(button);
    }
    // The first option is preselected, so accepting at once returns 0.
    SetItemIndex(0);
    if (QAbstractButton* first = FButtons->button(0))
        first->setFocus();
}

int ChooseEvrakTipi(TEvrakTipi evrakTipi)
{
    TbelgeTipi dialog(MainForm());
    dialog.SetEvrakTipi(evrakTipi);
    // Any result but Accepted counts as cancelled. For etTakas, choosing "Senet" and accepting
    // returns 1.
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return -1;
    return dialog.ItemIndex();
}

}  // namespace zd
