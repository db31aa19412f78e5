/*
 * Runs the entry dialog for one cheque and carries its record in and out. Setcek loads the record
 * into the editors, FormShow opens the lists and settles which editors may change, and
 * cmdOKExecute writes the editors back into FCek, which RunSiraEvrakDialog fetches through Cek()
 * after OK. FCek.Sahsi decides throughout between a bank picked from the cards and one typed as
 * text.
 */
#include "finance/portfolio/cekbilgi.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/ui/calcedit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zd {

namespace {

// Shown as the drawer of an own cheque; TakeRecord reads it back from Kesideci, so it is also what
// lands in KesideEden.
const QString kSahsi = QStringLiteral("ŞAHSİ");

// The bank list's columns: code, name, branch shown; account number kept.
enum BankColumn { bcKod, bcBanka, bcSube, bcHesap };

}  // namespace

TcekBilgi::TcekBilgi(QWidget* parent)
    : TsiraEvrakDialog(parent, QStringLiteral("Çek"), QStringLiteral("#,#0.#0")),
      Banka(NewTextCombo(QStringLiteral("Banka"))),
      bankaLCB(new QComboBox(ClientArea())),
      Sube(NewTextEdit(QStringLiteral("Sube"))),
      Hesap(NewTextEdit(QStringLiteral("Hesap"))),
      cekSayisi(sayiLabel)
{
    setObjectName(QStringLiteral("TcekBilgi"));
    setWindowTitle(QStringLiteral("Çek Bilgileri"));
    myPanel->SetHeader(QStringLiteral("Çek Bilgileri"));
    myPanel->SetRemark(QStringLiteral("Çek Bilgilerini Girin"));
    bankaLCB->setObjectName(QStringLiteral("bankaLCB"));
    // cekSayisi is a second pointer to the base's sayiLabel, so ShowStep and ShowCount write to
    // this label.
    cekSayisi->setObjectName(QStringLiteral("cekSayisi"));
    siraButton->setObjectName(QStringLiteral("siraCek"));
    auto* bank = new QWidget(ClientArea());
    auto* bankLayout = new QHBoxLayout(bank);
    bankLayout->setContentsMargins(0, 0, 0, 0);
    bankLayout->addWidget(Banka);
    bankLayout->addWidget(bankaLCB);
    AddRow(QStringLiteral("Banka"), bank);
    AddRow(QStringLiteral("Şube"), Sube);
    AddRow(QStringLiteral("Banka Hesap No"), Hesap);
    AddRow(QStringLiteral("Belge No"), Belge);
    AddRow(QStringLiteral("Keşide Eden"), Kesideci);
    AddRow(QStringLiteral("Keşide Yeri"), KesideYeri);
    AddRow(QStringLiteral("Keşide Tarihi"), KesideTarihi);
    AddRow(QStringLiteral("Vade"), Vade);
    AddRow(QStringLiteral("Tutarı"), Tutar);
    AddRow(QStringLiteral("Para Birimi"), doviz);
    AddRow(QString(), cekSayisi);
    // No amount is loaded yet; AmountChanged enables both once FTutar is not zero.
    okButton->setEnabled(false);
    cmdOK->setEnabled(false);
    resize(420, 430);
}

void TcekBilgi::Setcek(const TCekBilgisi& cek)
{
    FCek = cek;
    Banka->hide();
    bankaLCB->hide();
    if (cek.Sahsi) {
        bankaLCB->show();
    } else {
        Banka->show();
        Banka->addItem(cek.Banka);
        Banka->setEditText(cek.Banka);
        Sube->setText(cek.Sube);
    }
    Hesap->setText(cek.HesapNo);
    Kesideci->setText(cek.KesideEden);
    ShowRecord(cek);
}

void TcekBilgi::FormShow()
{
    TsiraEvrakDialog::FormShow();
    ShowStep(FCek.DovizID, FCek.Status);
    if (FCek.Sahsi) {
        if (GetDataMod()) {
            SetConnection(listQ);
            OpenSQL(ChequeBankListSQL(Table()->WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0"))), listQ);
            // The row key is KARTNO, the value kept as BankaID. The account column has an empty
            // caption and is there for BankaCardChosen to read.
            FillKeyedCombo(*bankaLCB, *listQ, QStringLiteral("KARTNO"),
                           {QStringLiteral("BANKAKODU"), QStringLiteral("BANKA"), QStringLiteral("SUBE"), QStringLiteral("HESAPNO")},
                           {QStringLiteral("Banka Kodu"), QStringLiteral("Banka Adı"), QStringLiteral("Şube"), QString()},
                           bcBanka);
            listQ->Close();
        }
        SelectComboKey(*bankaLCB, FCek.BankaID);
        connect(bankaLCB, &QComboBox::currentIndexChanged, this, &TcekBilgi::BankaCardChosen, Qt::UniqueConnection);
        bankaLCB->setFocus();
        // Branch and account belong to the chosen card and the drawer is fixed, so they are
        // read-only; ClickFocus takes them out of the Tab order.
        for (QLineEdit* edit : {Sube, Hesap, Kesideci}) {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::ClickFocus);
        }
        Kesideci->setText(kSahsi);
    } else {
        Banka->setFocus();
    }
}

void TcekBilgi::BankaCardChosen()
{
    Sube->setText(ComboColumn(*bankaLCB, bcSube));
    Hesap->setText(ComboColumn(*bankaLCB, bcHesap));
}

void TcekBilgi::AmountChanged()
{
    // Reached on loading through ShowCommon, on typing and after a series, so the buttons follow
    // FTutar in all three cases.
    okButton->setEnabled(FTutar != 0);
    cmdOK->setEnabled(FTutar != 0);
}

void TcekBilgi::cmdOKExecute()
{
    // A zero amount ends here, before FCek is touched and before the base step runs.
    if (FTutar == 0)
        return;
    if (FCek.Sahsi) {
        FCek.Banka = ComboColumn(*bankaLCB, bcBanka);
        FCek.BankaID = ComboKey(*bankaLCB);
    } else {
        FCek.Banka = Banka->currentText();
        // A typed bank has no card key, so the fixed value 1 is stored.
        FCek.BankaID = 1;
    }
    FCek.Sube = Sube->text();
    FCek.HesapNo = Hesap->text();
    TakeRecord(FCek);
    TsiraEvrakDialog::cmdOKExecute();
}

void ShowCekBilgi(int id, bool sahsi)
{
    TCekBilgisi cek;
    ReadCekBilgisi(id, QStringLiteral("ID"), cek, sahsi);
    // Any status other than 0 makes ShowStep switch to view-only, and -1 also hides the status
    // line.
    cek.Status = -1;
    RunSiraEvrakDialog(cek, nullptr, false, &TcekBilgi::Setcek, &TcekBilgi::Cek);
}

bool EditCekBilgi(TCekBilgisi& cek, TSiraliEvrak& evraklar, bool showSira)
{
    return RunSiraEvrakDialog(cek, &evraklar, showSira, &TcekBilgi::Setcek, &TcekBilgi::Cek);
}

}  // namespace zd
