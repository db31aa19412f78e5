/*
 * Runs the entry dialog for one promissory note, using the base dialog for the fields it shares
 * with the cheque. SetSenet fills the editors from the record, FormShow opens the currency list
 * and locks the editors when the status is not 0, and cmdOKExecute collects the editors into
 * FSenet for Senet() to return. AmountChanged is not overridden, so OK does not depend on the
 * amount here.
 */
#include "finance/portfolio/senetbilgi.h"

#include "framework/messages/zdcomp.h"
#include "framework/operations/readers.h"
#include "platform/ui/calcedit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zd {

namespace {


QPlainTextEdit* NewMemo(QWidget* parent, const char* name)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setFixedHeight(40);
    return memo;
}

}  // namespace

// The base has already created the shared editors, such as Kesideci and Vade; here they only get
// their rows, in the order of the AddRow calls.
TsenetBilgi::TsenetBilgi(QWidget* parent)
    : TsiraEvrakDialog(parent, QStringLiteral("Senet"), QStringLiteral(",0.00;-,0.00")),
      Sehir(NewTextCombo(QStringLiteral("Sehir"))),
      VergiDairesi(NewTextEdit(QStringLiteral("VergiDairesi"))),
      VergiNo(NewTextEdit(QStringLiteral("VergiNo"))),
      TCKimlik(NewTextEdit(QStringLiteral("TCKimlik"))),
      Adres1(NewMemo(ClientArea(), "Adres1")),
      Adres2(NewMemo(ClientArea(), "Adres2")),
      senetSayisi(sayiLabel)
{
    setObjectName(QStringLiteral("TsenetBilgi"));
    setWindowTitle(QStringLiteral("Senet Bilgileri"));
    myPanel->SetHeader(QStringLiteral("Senet Bilgileri"));
    myPanel->SetRemark(QStringLiteral("Senet Bilgilerini Girin"));
    senetSayisi->setObjectName(QStringLiteral("senetSayisi"));
    siraButton->setObjectName(QStringLiteral("siraSenet"));
    AddRow(QStringLiteral("Keşide Eden"), Kesideci);
    AddRow(QStringLiteral("Keşide Yeri"), KesideYeri);
    AddRow(QStringLiteral("Şehir"), Sehir);
    AddRow(QStringLiteral("Vergi Dairesi"), VergiDairesi);
    AddRow(QStringLiteral("Vergi Nosu"), VergiNo);
    AddRow(QStringLiteral("Belge Nosu"), Belge);
    AddRow(QStringLiteral("TC Kimlik Nosu"), TCKimlik);
    AddRow(QStringLiteral("Adres"), Adres1);
    AddRow(QString(), Adres2);
    AddRow(QStringLiteral("Keşide Tarihi"), KesideTarihi);
    AddRow(QStringLiteral("Vade"), Vade);
    AddRow(QStringLiteral("Tutarı"), Tutar);
    AddRow(QStringLiteral("Para Birimi"), doviz);
    AddRow(QString(), senetSayisi);
    resize(420, 520);
}

// Must run before FormShow, which takes status and currency from FSenet and the first due date
// from the Vade editor filled here.
void TsenetBilgi::SetSenet(const TSenetBilgisi& senet)
{
    FSenet = senet;
    Sehir->addItem(senet.Sehir);
    Sehir->setEditText(senet.Sehir);
    VergiDairesi->setText(senet.VergiDairesi);
    VergiNo->setText(senet.VergiNosu);
    Adres1->setPlainText(senet.Adres1);
    Adres2->setPlainText(senet.Adres2);
    TCKimlik->setText(senet.TCKimlikNo);
    // For an own note the record's KesideEden is not shown, and OK stores whatever text the editor
    // then holds.
    Kesideci->setText(senet.Sahsi ? QStringLiteral("ŞAHSİ") : senet.KesideEden);
    ShowRecord(senet);
}

void TsenetBilgi::FormShow()
{
    TsiraEvrakDialog::FormShow();
    ShowStep(FSenet.DovizID, FSenet.Status);
    // ShowStep locks line edits, dates and combos only, so the memos need their own lock.
    for (QPlainTextEdit* memo : {Adres1, Adres2})
        memo->setReadOnly(FSenet.Status != 0);
    Kesideci->setFocus();
}

void TsenetBilgi::cmdOKExecute()
{
    FSenet.Sehir = Sehir->currentText();
    FSenet.VergiDairesi = VergiDairesi->text();
    FSenet.VergiNosu = VergiNo->text();
    FSenet.Adres1 = Adres1->toPlainText();
    FSenet.Adres2 = Adres2->toPlainText();
    FSenet.TCKimlikNo = TCKimlik->text();
    // Adds the shared fields, including the day's rate. FSenet has to be complete before the base
    // step, because the caller reads it once the dialog is accepted.
    TakeRecord(FSenet);
    TsiraEvrakDialog::cmdOKExecute();
}

void ShowSenetBilgi(int id, bool sahsi)
{
    TSenetBilgisi senet;
    ReadSenetBilgisi(id, QStringLiteral("ID"), senet, sahsi);
    // Selects the view-only mode without the status line.
    senet.Status = -1;
    RunSiraEvrakDialog(senet, nullptr, false, &TsenetBilgi::SetSenet, &TsenetBilgi::Senet);
}

bool EditSenetBilgi(TSenetBilgisi& senet, TSiraliEvrak& evraklar, bool showSira)
{
    return RunSiraEvrakDialog(senet, &evraklar, showSira, &TsenetBilgi::SetSenet, &TsenetBilgi::Senet);
}

}  // namespace zd
