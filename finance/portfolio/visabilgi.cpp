/*
 * Shows one card payment in a dialog and lets it be edited. SetVISA copies the record into FVISA
 * and fills the fields, FormShow loads the bank list and locks the fields when the status is not
 * 0, and cmdOKExecute writes the fields back into FVISA. ShowVISABilgi reads a record and shows it
 * locked, while EditVISABilgi copies the edited record back to its caller. SetVISA has to come
 * before the dialog runs, because FormShow reads FVISA.
 */
#include "finance/portfolio/visabilgi.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/ui/calcedit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

namespace zd {

namespace {

constexpr int kCollected = 1;

// A card's dates are shown as stored: none shows empty.
void ShowStoredDate(QDateEdit* edit, const QDateTime& value)
{
    // Qt shows the special text while the edit stands at its minimum date; an empty text would
    // switch that off, hence the single blank.
    edit->setSpecialValueText(QStringLiteral(" "));
    // The minimum is set before setDate, as the fallback for a missing date reads it back.
    edit->setMinimumDate(QDate(1899, 12, 30));
    edit->setDate(value.isValid() ? value.date() : edit->minimumDate());
}

QDateTime StoredDate(const QDateEdit* edit)
{
    // Reverses ShowStoredDate: the minimum date becomes a null QDateTime again. Other dates come
    // back at midnight, so a stored 14:30 returns as 00:00 of the same day.
    return edit->date() == edit->minimumDate() ? QDateTime() : QDateTime(edit->date(), QTime(0, 0));
}

}  // namespace

TVISABilgi::TVISABilgi(QWidget* parent)
    : TportfoyDialog(parent),
      banka(new QComboBox(ClientArea())),
      KartAdi(NewTextCombo(QStringLiteral("KartAdi"))),
      KartNo(NewTextEdit(QStringLiteral("KartNo"))),
      SonKullanma(NewDateEdit(QStringLiteral("SonKullanma"))),
      BelgeNo(NewTextEdit(QStringLiteral("BelgeNo"))),
      IslemTarihi(NewDateEdit(QStringLiteral("IslemTarihi"))),
      OnayKodu(NewTextEdit(QStringLiteral("OnayKodu"))),
      Tutar(NewAmountEdit(QStringLiteral("Tutar"), QStringLiteral(",0.00;-,0.00"), &FTutar)),
      TaksitSayisi(new QSpinBox(ClientArea()))
{
    setObjectName(QStringLiteral("TVISABilgi"));
    setWindowTitle(QStringLiteral("VİSA Bilgileri"));
    myPanel->SetHeader(QStringLiteral("VİSA Bilgileri"));
    myPanel->SetRemark(QStringLiteral("Kredi Kartı Bilgilerini Girin"));
    banka->setObjectName(QStringLiteral("banka"));
    TaksitSayisi->setObjectName(QStringLiteral("TaksitSayisi"));
    // The spin box clamps to this range, so a record with 0 instalments shows 1, and 1 is what OK
    // then stores.
    TaksitSayisi->setRange(1, 99);
    AddRow(QStringLiteral("Banka"), banka);
    AddRow(QStringLiteral("Kart Adı"), KartAdi);
    AddRow(QStringLiteral("Kart No"), KartNo);
    AddRow(QStringLiteral("Son Kullanma Tarihi"), SonKullanma);
    AddRow(QStringLiteral("Belge No"), BelgeNo);
    AddRow(QStringLiteral("İşlem Tarihi"), IslemTarihi);
    AddRow(QStringLiteral("Onay Kodu"), OnayKodu);
    AddRow(QStringLiteral("Tutarı"), Tutar);
    AddRow(QStringLiteral("Taksit Sayısı"), TaksitSayisi);
    resize(400, 380);
}

void TVISABilgi::SetVISA(const TVISABilgisi& visa)
{
    // The bank is not selected here, since its list is filled in FormShow; FVISA keeps the key
    // until then.
    FVISA = visa;
    KartAdi->addItem(visa.KartAdi);
    KartAdi->setEditText(visa.KartAdi);
    KartNo->setText(visa.KartNosu);
    ShowStoredDate(SonKullanma, visa.SonKullanmaTarihi);
    BelgeNo->setText(visa.BelgeNo);
    ShowStoredDate(IslemTarihi, visa.IslemTarihi);
    OnayKodu->setText(visa.OnayKodu);
    // cmdOKExecute takes the amount from FTutar, not from the edit's text, so both are set
    // together.
    FTutar = visa.Tutari;
    ShowAmount(Tutar, FTutar);
    TaksitSayisi->setValue(visa.TaksitSayisi);
}

void TVISABilgi::FormShow()
{
    TportfoyDialog::FormShow();
    if (GetDataMod()) {
        SetConnection(listQ);
        OpenSQL(CardBankListSQL(), listQ);
        FillKeyedCombo(*banka, *listQ, QStringLiteral("KARTNO"), {QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI")},
                       {QStringLiteral("Banka Kodu"), QStringLiteral("Banka Adı")}, 1);
        listQ->Close();
    }
    SelectComboKey(*banka, FVISA.Banka);
    banka->setFocus();
    if (FVISA.Status == 0)
        return;
    for (QLineEdit* edit : {KartNo, BelgeNo, OnayKodu, static_cast<QLineEdit*>(Tutar)})
        edit->setReadOnly(true);
    for (QDateEdit* date : {SonKullanma, IslemTarihi})
        date->setReadOnly(true);
    // QComboBox has no read-only mode, so the two combos are disabled instead.
    for (QWidget* widget : {static_cast<QWidget*>(banka), static_cast<QWidget*>(KartAdi)})
        widget->setEnabled(false);
    TaksitSayisi->setReadOnly(true);
    ShowAsViewOnly();
}

void TVISABilgi::cmdOKExecute()
{
    // FVISA began as a copy of the record, so what has no field here, such as Status, goes back
    // unchanged.
    FVISA.Banka = ComboKey(*banka);
    FVISA.KartAdi = KartAdi->currentText();
    FVISA.KartNosu = KartNo->text();
    FVISA.SonKullanmaTarihi = StoredDate(SonKullanma);
    FVISA.BelgeNo = BelgeNo->text();
    FVISA.IslemTarihi = StoredDate(IslemTarihi);
    FVISA.OnayKodu = OnayKodu->text();
    FVISA.Tutari = FTutar;
    FVISA.TaksitSayisi = TaksitSayisi->value();
    TportfoyDialog::cmdOKExecute();
}

void ShowVISABilgi(int id, bool sahsi)
{
    TVISABilgisi visa;
    ReadVISABilgisi(id, QStringLiteral("ID"), visa, sahsi);
    // Set after the read, which could otherwise replace it; any value but 0 makes FormShow lock
    // the fields.
    visa.Status = -1;
    TVISABilgi dialog(MainForm());
    dialog.SetVISA(visa);
    Presenter().RunDialog(dialog);
}

bool EditVISABilgi(TVISABilgisi& visa)
{
    if (visa.Status == kCollected)
        ShowMsg(QStringLiteral("VİSA Bilgisi"), QString(), QStringLiteral("Tahsil Edilen VİSA Düzeltilemez"),
                glyph::kInformation);
    TVISABilgi dialog(MainForm());
    dialog.SetVISA(visa);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    // Reached only on acceptance, so a cancelled dialog leaves the caller's record as it was.
    visa = dialog.VISA();
    return true;
}

}  // namespace zd
