/*
 * Lays out the rows shared by the cash dialogs and carries a document's values between the editors
 * and a TKasaBelge. The lists are filled when the dialog is shown, so a descendant calls ShowBelge
 * only after this FormShow: in an empty box no key can be found. A change in the amount's text
 * switches the OK action and its button together.
 */
#include "finance/cash/kasabelgedialog.h"

#include "finance/cash/cashlookup.h"
#include "framework/operations/pickers.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/calcedit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zd {

TkasaBelgeDialog::TkasaBelgeDialog(QWidget* parent)
    : TminiDialog(parent), tarih(new QDateEdit(ClientArea())), kasaCB(new QComboBox(ClientArea())),
      islemCB(new QComboBox(ClientArea())), tutar(new TcxCalcEdit(ClientArea())), PBCB(new QComboBox(ClientArea())),
      aciklama(new QLineEdit(ClientArea())), islemQ(new TQuery(nullptr, this)), kasaQ(new TQuery(nullptr, this)),
      DovizQ(new TQuery(nullptr, this)), FRows(new QFormLayout(ClientArea()))
{
    const struct {
        QWidget* editor;
        const char* name;
        const char* caption;
    } rows[] = {{tarih, "tarih", "Tarih"},   {kasaCB, "kasaCB", "Kasa"}, {islemCB, "islemCB", "İşlem"},
                {tutar, "tutar", "Tutarı"},  {PBCB, "PBCB", "Para Birimi"}, {aciklama, "aciklama", "Açıklama"}};
    // The object name and the caption come from one table, so the rows appear in the table's order
    // and a descendant's rows, added to FRows later, follow them.
    for (const auto& row : rows) {
        row.editor->setObjectName(QLatin1String(row.name));
        FRows->addRow(QString::fromUtf8(row.caption), row.editor);
    }
    tarih->setCalendarPopup(true);
    tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tutar->SetValue(0);
    aciklama->setMaxLength(64);
    connect(tutar, &QLineEdit::textChanged, this, &TkasaBelgeDialog::tutarPropertiesEditValueChanged);
}

void TkasaBelgeDialog::FormShow()
{
    TminiDialog::FormShow();
    TBaseDataModule* dm = GetDataMod();
    // Without a data module the boxes stay empty and the date is not set.
    if (!dm)
        return;
    const QString local = LocalCurrencySymbol();
    OpenLookup(*dm, *islemQ, *islemCB, QStringLiteral("Select ID, ISLEMADI From TBLKASAISLEMLER WHERE DELETED = 0"),
               QStringLiteral("ID"), {QStringLiteral("ISLEMADI")});
    OpenLookup(*dm, *kasaQ, *kasaCB, QStringLiteral("Select ID, KASAADI, ACIKLAMA From TBLKASALAR WHERE DELETED = 0"),
               QStringLiteral("ID"), {QStringLiteral("KASAADI"), QStringLiteral("ACIKLAMA")});
    OpenLookup(*dm, *DovizQ, *PBCB, DovizLookupSql(local), QStringLiteral("KARTNO"), {QStringLiteral("SEMBOL")});
    // OpenLookup has left the first row chosen, which need not be the local currency, so that one
    // is found by its shown symbol.
    PBCB->setCurrentIndex(PBCB->findText(local));
    tarih->setDate(Clock::Today());
}

void TkasaBelgeDialog::ShowBelge(const TKasaBelge& belge)
{
    tarih->setDate(belge.tarih);
    SetLookupValue(*kasaCB, belge.kasa);
    SetLookupValue(*islemCB, belge.islem);
    tutar->SetValue(belge.tutar);
    SetLookupValue(*PBCB, belge.paraBirimi);
    aciklama->setText(belge.aciklama);
}

void TkasaBelgeDialog::ReadBelge(TKasaBelge& belge) const
{
    belge.id = FID;
    belge.tarih = tarih->date();
    belge.kasa = LookupValue(*kasaCB).toInt();
    belge.islem = LookupValue(*islemCB).toInt();
    // An amount that cannot be read counts as 0. A box without a choice also gives 0, and for the
    // currency 0 is the local one's key, so a caller that must tell the two apart checks
    // LookupValue first.
    belge.tutar = tutar->Value().value_or(0);
    belge.paraBirimi = LookupValue(*PBCB).toInt();
    belge.aciklama = aciklama->text();
}

void TkasaBelgeDialog::tutarPropertiesEditValueChanged()
{
    SetOkEnabled(tutar->Value().value_or(0) != 0);
}

void TkasaBelgeDialog::SetOkEnabled(bool enabled)
{
    // Both are switched, so the action cannot be triggered by another way while the button is
    // disabled.
    cmdOK->setEnabled(enabled);
    okButton->setEnabled(enabled);
}

}  // namespace zd
